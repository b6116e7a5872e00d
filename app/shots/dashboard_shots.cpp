// The administrator's and manager's dashboards and the announcement form,
// opened straight on the page stack with fixture data.

#include "models/user_model.h"
#include "shots/shot_catalogue.h"
#include "startup/qml_module_files.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTime>
#include <stdexcept>

namespace {

// Pushes dashboards and forms on the page stack through the QML engine, then fills or operates
// them through their named state objects. The push helper resolves a view's file, turns its
// properties into script values and calls the stack's own push, so a page gets its initial
// properties as it is created. openDashboard and openForm build on it and differ in what they
// return: the whole page for the first, only the form's state for the second. One shot pushes a
// component written inline instead of a view of the module. The user's ids derive from the role,
// so role 7 gives codUsu 47 and codEqu 0, and role 1 gives 41 and 3.
UserModel demoUser(qint64 codRol, const QString& nombre) {
    return UserModel::fromJson({
        {QStringLiteral("codUsu"), 40 + codRol},
        {QStringLiteral("nomUsu"), nombre},
        {QStringLiteral("codRol"), codRol},
        {QStringLiteral("codEqu"), codRol == 7 ? 0 : 3},
    });
}

// One announcement of each kind, in the server's order.
QVariantList fixtureFeed() {
    // The texts are read as UTF-8 explicitly, which keeps the accented letters intact.
    auto anuncio = [](const char* tipo, const char* titulo, const char* mensaje) {
        return QVariantMap{{QStringLiteral("tipo_alerta"), QString::fromUtf8(tipo)},
                           {QStringLiteral("titulo"), QString::fromUtf8(titulo)},
                           {QStringLiteral("mensaje"), QString::fromUtf8(mensaje)}};
    };
    // The second announcement has a bold tag in its title and an image tag in its message, so the
    // picture shows whether the banner treats such text as plain or as markup.
    return {
        anuncio("error", "Mantenimiento urgente",
                "La plataforma no estará disponible hoy de 22:00 a 23:00."),
        anuncio("info", "Nueva <b>versión</b>",
                "<img src='https://127.0.0.1:9/x.png'>Ya puedes exportar los eventos del mes en "
                "Excel."),
        anuncio("warning", "Pagos de marzo", "Recuerda registrar las mensualidades antes del 5."),
    };
}

// Pushes a view of the module, by name, with its properties.
QQuickItem* push(const ShotContext& shot, const QString& view, const QVariantMap& properties) {
    // The engine is taken from the stack itself, so the new page belongs to the same one. It is
    // null when the object was not created by QML, and the check below stops the shot then.
    QQmlEngine* engine = qmlEngine(&shot.navigation);
    const QUrl source = QmlModuleFiles::view(view);
    if (!engine || source.isEmpty())
        throw std::runtime_error("cannot open " + view.toStdString());
    QJSValue stack = engine->newQObject(&shot.navigation);
    QJSValue arguments = engine->newObject();
    // Each value is converted by the engine, which lets a UserModel inside a QVariant reach the
    // page as a usable property.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        arguments.setProperty(it.key(), engine->toScriptValue(it.value()));
    // Set after the loop, so the view's name replaces any objectName among the given properties
    // and the page can be found by it.
    arguments.setProperty(QStringLiteral("objectName"), view);
    // The stack's push accepts varying arguments, so it is called as a script function, with the
    // stack supplied as "this". The file and its properties go in the same call, which sets them
    // as the page is created and not afterwards.
    const QJSValue page = stack.property(QStringLiteral("push"))
                              .callWithInstance(stack, {source.toString(), arguments});
    // A failed push gives a script value with no object behind it; the cast then yields null and
    // the error names the view.
    auto* item = qobject_cast<QQuickItem*>(page.toQObject());
    if (!item)
        throw std::runtime_error("the page stack refused " + view.toStdString());
    return item;
}

QQuickItem* openDashboard(const ShotContext& shot, const QString& view, qint64 codRol,
                          const QString& nombre) {
    QQuickItem* dashboard =
        push(shot, view,
             {{QStringLiteral("user"), QVariant::fromValue(demoUser(codRol, nombre))},
              {QStringLiteral("displayName"), nombre},
              {QStringLiteral("photoUrl"), QString()}});
    // The announcements can be set only after the push, because the state object is part of the
    // page that it creates.
    childNamed(dashboard, "dashboardState")->setProperty("anunciosSistema", fixtureFeed());
    return dashboard;
}

QObject* openForm(const ShotContext& shot) {
    QQuickItem* page =
        push(shot, QStringLiteral("CrearAnuncioGlobalScreen"),
             {{QStringLiteral("user"), QVariant::fromValue(demoUser(7, QStringLiteral("Admin")))}});
    // The form's parent is still reachable from the returned object, which the picker shots use.
    return childNamed(page, "formState");
}

const bool registered = [] {
    const QString admin = QStringLiteral("admin-view");
    const QString gerente = QStringLiteral("gerente-view");
    const QString form = QStringLiteral("crear-anuncio-global");
    ShotCatalogue::add(admin, QStringLiteral("banners"), [](const ShotContext& shot) {
        openDashboard(shot, QStringLiteral("AdminView"), 7,
                      QStringLiteral("Carlos Andrés Rincón Valderrama"));
    });
    ShotCatalogue::add(gerente, QStringLiteral("banners"), [](const ShotContext& shot) {
        openDashboard(shot, QStringLiteral("GerenteView"), 1,
                      QStringLiteral("María Fernanda Rodríguez Villalobos"));
    });
    ShotCatalogue::add(gerente, QStringLiteral("exit-dialog"), [](const ShotContext& shot) {
        QQuickItem* view =
            openDashboard(shot, QStringLiteral("GerenteView"), 1, QStringLiteral("Laura Gómez"));
        // Invoked on the page and not on its state object, which is why openDashboard returns the
        // page.
        QMetaObject::invokeMethod(view, "confirmExit");
        // The whistle's entrance (400 ms) ends before the picture.
        QDeadlineTimer entrance(600);
        // The entrance is an animation and moves only while events are processed. The 600 ms leave
        // 200 ms of margin after its 400.
        while (!entrance.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    ShotCatalogue::add(form, QStringLiteral("empty"),
                       [](const ShotContext& shot) { openForm(shot); });
    ShotCatalogue::add(form, QStringLiteral("filled"), [](const ShotContext& shot) {
        QObject* state = openForm(shot);
        state->setProperty("tipoAlerta", QStringLiteral("error"));
        state->setProperty("titulo", QStringLiteral("Mantenimiento Programado"));
        state->setProperty("mensaje",
                           QStringLiteral("El sistema estará fuera de servicio el sábado de 6:00 "
                                          "a 8:00 por mejoras en el servidor."));
        // Sending to everyone is turned off before the roles are toggled, so the form is already
        // in the mode where single roles count. Role 4 is toggled before role 2, so the picture
        // covers a choice made out of numeric order.
        state->setProperty("enviarATodos", false);
        QMetaObject::invokeMethod(state, "toggleRol", Q_ARG(QString, QStringLiteral("4")));
        QMetaObject::invokeMethod(state, "toggleRol", Q_ARG(QString, QStringLiteral("2")));
        // Counted from today, so the expiry is a week ahead whenever the shot runs; the date in
        // the picture therefore changes from day to day.
        state->setProperty("fechaExpiracion", QDate::currentDate().addDays(7));
        state->setProperty("horaExpiracion", QTime(18, 30));
    });
    ShotCatalogue::add(form, QStringLiteral("expiry-missing"), [](const ShotContext& shot) {
        QObject* state = openForm(shot);
        state->setProperty("titulo", QStringLiteral("Cierre de inscripciones"));
        state->setProperty("mensaje", QStringLiteral("Las inscripciones cierran el viernes."));
        // Title and message are filled and the expiry is not, which leaves the missing expiry as
        // the point of this picture.
        QMetaObject::invokeMethod(state, "publicar");
    });
    // Each name serves both as the shot's name and as the object to open.
    for (const char* picker : {"datePicker", "timePicker"}) {
        // The pointer is captured by value because the loop variable is gone when the shot runs;
        // the string literal it points to lasts for the whole program.
        ShotCatalogue::add(form, QString::fromLatin1(picker), [picker](const ShotContext& shot) {
            QObject* state = openForm(shot);
            // The pickers are looked up from the state's parent, as they lie outside the state
            // object.
            QMetaObject::invokeMethod(childNamed(state->parent(), picker), "open");
        });
    }
    ShotCatalogue::add(form, QStringLiteral("validation-error"), [](const ShotContext& shot) {
        // Publishes the form exactly as it opened, unlike "expiry-missing", which first fills the
        // two texts.
        QMetaObject::invokeMethod(openForm(shot), "publicar");
    });
    ShotCatalogue::add(
        QStringLiteral("vista-temporal"), QStringLiteral("export"), [](const ShotContext& shot) {
            // The title is the name of another screen, used here only as text; that screen is not
            // opened.
            push(shot, QStringLiteral("VistaTemporal"),
                 {{QStringLiteral("title"), QStringLiteral("DescargarEventosScreen")}});
        });
    // The blocks no dashboard of this set shows yet, side by side.
    ShotCatalogue::add(QStringLiteral("dashboard-kit"), QStringLiteral("blocks"),
                       [](const ShotContext& shot) {
                           QQmlEngine* engine = qmlEngine(&shot.navigation);
                           // The component gets the stack as its parent, so it outlives this
                           // callback. It also means that wrapping it for script below does not
                           // give the script engine ownership of it.
                           auto* kit = new QQmlComponent(engine, &shot.navigation);
                           // Both grid cards fill the row with a preferred width of 1, so they
                           // share it equally although their subtitles differ greatly in length.
                           // The address after the text gives the inline code a base for resolving
                           // relative names, as it has no file of its own.
                           kit->setData(R"(
import QtQuick
import QtQuick.Layouts
import Fulvane
Rectangle {
    color: FootballTheme.pageBackground
    ColumnLayout {
        x: 20; y: 20; width: parent.width - 40; spacing: 16
        SectionHeader { Layout.fillWidth: true; title: "Accesos rápidos" }
        Row {
            spacing: 12
            MiniCard { icon: "groups"; label: "Convocatorias"; color: "#0284C7" }
            MiniCard { icon: "emoji_events"; label: "Torneos"; color: "#F59E0B" }
        }
        SectionHeader { Layout.fillWidth: true; title: "Gestión" }
        RowLayout {
            Layout.fillWidth: true; spacing: 12
            GridActionCard { Layout.fillWidth: true; Layout.preferredWidth: 1; title: "Asistencia"
                subtitle: "Toma la asistencia del entrenamiento de hoy para toda la categoría"
                icon: "people"; color: "#10B981" }
            GridActionCard { Layout.fillWidth: true; Layout.preferredWidth: 1; title: "Eventos"
                subtitle: "Próximos partidos"; icon: "stadium"; color: "#8B5CF6" }
        }
        LargeActionCard { Layout.fillWidth: true; title: "Dirección Técnica"
            subtitle: "Gestión de formadores y cuerpo técnico"; icon: "groups"; color: "#EF4444" }
        EventTile { Layout.fillWidth: true; titulo: "Estructura de Categorías"
            subtitle: "Gestiona divisiones, torneos y edades"; icon: "schema" }
    }
}
)",
                                        QUrl(QStringLiteral("qrc:/qt/qml/Fulvane/kit.qml")));
                           QJSValue stack = engine->newQObject(&shot.navigation);
                           // The stack's push also takes a component and creates the page from it,
                           // so the push helper, which needs a view's file, is not used here.
                           stack.property(QStringLiteral("push"))
                               .callWithInstance(stack, {engine->newQObject(kit)});
                       });
    // Three accounts wait for the manager's decision on their deletion.
    ShotCatalogue::add(gerente, QStringLiteral("deletion-requests"), [](const ShotContext& shot) {
        QQuickItem* view =
            openDashboard(shot, QStringLiteral("GerenteView"), 1, QStringLiteral("Laura Gómez"));
        // The maps hold only an id, so this picture depends on how many requests wait and not on
        // whose they are.
        const QVariantList waiting{QVariantMap{{QStringLiteral("id"), 1}},
                                   QVariantMap{{QStringLiteral("id"), 2}},
                                   QVariantMap{{QStringLiteral("id"), 3}}};
        // The requests belong to a separate object held in the page's "eliminaciones" property and
        // not to dashboardState. The list is handed to its method directly, which needs no request
        // to the server.
        QMetaObject::invokeMethod(view->property("eliminaciones").value<QObject*>(),
                                  "mostrarSolicitudes", Q_ARG(QVariantList, waiting));
    });
    return true;
}();

} // namespace
