# Most sources parse the same headers of other projects (Qt and QCoro on the
# client, nlohmann::json and GoogleTest on the server), which is most of a
# clean build's time. Each target family parses them once. Only headers of
# other projects go in: a change to one of ours must not rebuild every test.
set(FULVANE_STD_PRECOMPILED_HEADERS
    <algorithm> <chrono> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <vector>)
set(FULVANE_QT_PRECOMPILED_HEADERS
    ${FULVANE_STD_PRECOMPILED_HEADERS}
    <QObject> <QString> <QStringList> <QVariant> <QVariantList> <QVariantMap>
    <QList> <QHash> <QUrl> <QColor> <QDate> <QDateTime> <QPointer> <QTimer>
    <QJsonArray> <QJsonDocument> <QJsonObject>
    <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest>
    <QtQmlIntegration> <QQmlEngine> <QQmlComponent> <QQuickItem> <QQuickWindow>
    <QCoroTask> <QCoroNetworkReply>)
set(FULVANE_SERVER_PRECOMPILED_HEADERS
    ${FULVANE_STD_PRECOMPILED_HEADERS} <nlohmann/json.hpp>)

# fulvane_add_pch_carrier(CARRIER HEADERS header... LINK library...): a target
# whose only job is the precompiled header that the tests of one folder reuse
# (REUSE_FROM). It links what those tests link and lives in their folder, so
# it sees their compile definitions; were they to differ, GCC would warn
# (-Winvalid-pch) and parse the headers instead.
function(fulvane_add_pch_carrier carrier)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "HEADERS;LINK")
    add_library(${carrier} STATIC "${PROJECT_SOURCE_DIR}/cmake/pch_carrier.cpp")
    target_link_libraries(${carrier} PRIVATE ${ARG_LINK})
    target_precompile_headers(${carrier} PRIVATE ${ARG_HEADERS})
endfunction()

# fulvane_reuse_pch(TARGET CARRIER): TARGET reuses CARRIER's precompiled
# header. A test includes its own moc output, so the generated
# mocs_compilation.cpp is empty: loading the header there would cost more
# than the file itself.
function(fulvane_reuse_pch target carrier)
    target_precompile_headers(${target} REUSE_FROM ${carrier})
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
