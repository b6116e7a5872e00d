/*
 * Builds a user record from a server map, writes it back as a map, and makes changed copies of it.
 * fromJson() reads through LenientFields, so a missing or unreadable field becomes 0 or an empty
 * text; only the position code can be absent. Photo values pass through extractFilename() both
 * there and in copyWith(), so the record holds a bare file name, not a path or URL. jsonKeys(),
 * toJson() and sameFieldsAs() each list the same sixteen fields, and a new field has to be added
 * to all three.
 */
#include "models/user_model.h"

#include "models/lenient_fields.h"
#include "utils/json_codec.h"

#include <QUrl>
#include <tuple>

using LenientFields::firstPresent;
using LenientFields::integer;
using LenientFields::trimmedText;

namespace {

// Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole text is returned.
QString afterLastSlash(const QString& text) {
    return text.mid(text.lastIndexOf(u'/') + 1);
}

} // namespace

UserModel UserModel::fromJson(const QVariantMap& map) {
    UserModel user;
    user.m_codUsu = integer(map.value(QStringLiteral("codUsu")));
    // Older servers send no document number; the user code stands in for it.
    const QVariant docUsu = map.value(QStringLiteral("docUsu"));
    user.m_docUsu = Json::isNull(docUsu) ? user.m_codUsu : integer(docUsu);
    user.m_nomUsu = trimmedText(map.value(QStringLiteral("nomUsu")));
    user.m_emaUsu = trimmedText(map.value(QStringLiteral("emaUsu")));
    user.m_edad = integer(map.value(QStringLiteral("edad")));
    user.m_codRol = integer(map.value(QStringLiteral("codRol")));
    user.m_nomRol = trimmedText(map.value(QStringLiteral("nomRol")));
    user.m_codEqu = integer(map.value(QStringLiteral("codEqu")));
    user.m_nomEqu = trimmedText(map.value(QStringLiteral("nomEqu")));
    user.m_fecNacUsu = trimmedText(map.value(QStringLiteral("fecNacUsu")));
    user.m_fotUsu = extractFilename(trimmedText(firstPresent(map, {"fotUsu", "fotoUrl"})));
    const QVariant codPos = map.value(QStringLiteral("codPos"));
    // The member stays empty both when the key is missing and when its text is no integer, so "no
    // position" is never mistaken for code 0.
    if (!Json::isNull(codPos))
        user.m_codPos = Json::parseInteger(Json::textForm(codPos));
    user.m_nomPos = trimmedText(firstPresent(map, {"nomPos", "posicion"}));
    user.m_goles = integer(map.value(QStringLiteral("goles")));
    user.m_categorias = extraerCategorias(map.value(QStringLiteral("categorias")));
    user.m_vidEqu = trimmedText(map.value(QStringLiteral("vidEqu")));
    return user;
}

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. It gives the field order that toJson() cannot, as a QVariantMap sorts its keys.
const QStringList& UserModel::jsonKeys() {
    static const QStringList keys{
        QStringLiteral("codUsu"),    QStringLiteral("docUsu"), QStringLiteral("nomUsu"),
        QStringLiteral("emaUsu"),    QStringLiteral("edad"),   QStringLiteral("codRol"),
        QStringLiteral("nomRol"),    QStringLiteral("codEqu"), QStringLiteral("nomEqu"),
        QStringLiteral("fecNacUsu"), QStringLiteral("fotUsu"), QStringLiteral("codPos"),
        QStringLiteral("nomPos"),    QStringLiteral("goles"),  QStringLiteral("categorias"),
        QStringLiteral("vidEqu"),
    };
    return keys;
}

QVariantMap UserModel::toJson() const {
    // The codes go out as a list of numbers, the form extraerCategorias() reads back through its
    // list branch.
    QVariantList categorias;
    for (qint64 code : m_categorias)
        categorias.append(code);
    return QVariantMap{
        {QStringLiteral("codUsu"), m_codUsu},       {QStringLiteral("docUsu"), m_docUsu},
        {QStringLiteral("nomUsu"), m_nomUsu},       {QStringLiteral("emaUsu"), m_emaUsu},
        {QStringLiteral("edad"), m_edad},           {QStringLiteral("codRol"), m_codRol},
        {QStringLiteral("nomRol"), m_nomRol},       {QStringLiteral("codEqu"), m_codEqu},
        {QStringLiteral("nomEqu"), m_nomEqu},       {QStringLiteral("fecNacUsu"), m_fecNacUsu},
        {QStringLiteral("fotUsu"), m_fotUsu},       {QStringLiteral("codPos"), codPosValue()},
        {QStringLiteral("nomPos"), m_nomPos},       {QStringLiteral("goles"), m_goles},
        {QStringLiteral("categorias"), categorias}, {QStringLiteral("vidEqu"), m_vidEqu},
    };
}

// Only the members set in changes are replaced; with none set the result equals this record, which
// itself is not modified.
UserModel UserModel::copyWith(const Changes& changes) const {
    UserModel copy = *this;
    if (changes.codUsu)
        copy.m_codUsu = *changes.codUsu;
    if (changes.docUsu)
        copy.m_docUsu = *changes.docUsu;
    if (changes.fotUsu)
        copy.m_fotUsu = extractFilename(*changes.fotUsu);
    if (changes.vidEqu)
        copy.m_vidEqu = *changes.vidEqu;
    return copy;
}

QString UserModel::extractFilename(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.startsWith(QStringLiteral("http")))
        return afterLastSlash(text);
    // Parsing as a URL keeps a query out of the name: for an address ending in "/fotos/7.png?v=2"
    // the path ends in "7.png", which is returned.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return afterLastSlash(text);
    const QString path = url.path();
    if (path.isEmpty() || path == QStringLiteral("/"))
        return afterLastSlash(text);
    return afterLastSlash(path);
}

// Accepts a JSON list or a comma-separated text; any other type, a single number included, gives
// an empty list. Pieces that are unreadable, zero or negative are dropped, while order and
// duplicates stay: "3,x,0,5,3" gives 3, 5, 3.
QList<qint64> UserModel::extraerCategorias(const QVariant& value) {
    QStringList pieces;
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList())
            pieces.append(Json::textForm(element));
    } else if (value.typeId() == QMetaType::QString) {
        pieces = value.toString().split(u',');
    }
    QList<qint64> codes;
    for (const QString& piece : pieces) {
        const qint64 code = Json::parseInteger(piece).value_or(0);
        if (code > 0)
            codes.append(code);
    }
    return codes;
}

QVariant UserModel::codPosValue() const {
    // An explicit JSON null keeps the key in the written map, and fromJson() reads it back as no
    // position.
    return m_codPos ? QVariant(*m_codPos) : Json::null();
}

bool UserModel::sameFieldsAs(const UserModel& other) const {
    const auto fields = [](const UserModel& u) {
        // std::tie compares by reference without copying the texts. Category codes compare in
        // order, so 1, 2 differs from 2, 1.
        return std::tie(u.m_codUsu, u.m_docUsu, u.m_nomUsu, u.m_emaUsu, u.m_edad, u.m_codRol,
                        u.m_nomRol, u.m_codEqu, u.m_nomEqu, u.m_fecNacUsu, u.m_fotUsu, u.m_codPos,
                        u.m_nomPos, u.m_goles, u.m_categorias, u.m_vidEqu);
    };
    return fields(*this) == fields(other);
}
