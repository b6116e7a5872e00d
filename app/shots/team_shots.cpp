// The teams list and the two team forms, opened on the page stack with
// fixture teams whose logos are local pictures.

#include "platform/fakes/fake_media_picker.h"
#include "platform/platform.h"
#include "screens/teams/add_team_screen.h"
#include "shots/shot_catalogue.h"
#include "utils/constants.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// Keeps handling events until the time is up, so transitions, timers and started requests move on
// while a shot is still being set up. There is no early exit: each call costs its full time.
void runFor(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A crest: a coloured shield with the club's initials.
QImage crest(QColor color, const QString& initials) {
    QImage image(360, 360, QImage::Format_ARGB32);
    image.fill(color.lighter(170));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(60, 50);
    shield.lineTo(300, 50);
    shield.lineTo(300, 190);
    // In each quadTo the first pair is the control point and the second the end: the right side
    // bends from (300, 190) to the tip at (180, 330), and the next call mirrors it about x = 180
    // back up to (60, 190).
    shield.quadTo(300, 290, 180, 330);
    shield.quadTo(60, 290, 60, 190);
    shield.closeSubpath();
    painter.fillPath(shield, color);
    painter.setPen(QPen(Qt::white, 10));
    painter.drawPath(shield);
    QFont font;
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(60, 60, 240, 220), Qt::AlignCenter, initials);
    return image;
}

// The fixture logos as files, by the name the server stores them under.
const QTemporaryDir& logoFolder() {
    // Painted on first use and then shared by the shots of the process, so rendering them all
    // paints the logos once. The folder is deleted with the static object at exit.
    static const QTemporaryDir folder = [] {
        QTemporaryDir made;
        const QList<std::tuple<const char*, QColor, const char*>> logos{
            {"norte.png", QColor(0x0B, 0x63, 0xF6), "CN"},
            {"andes.png", QColor(0x2E, 0x7D, 0x32), "AA"},
            {"tigres.png", QColor(0xF5, 0x7C, 0x00), "TB"},
            {"pacifico.png", QColor(0x6A, 0x1B, 0x9A), "PC"},
        };
        for (const auto& [name, color, initials] : logos)
            crest(color, QString::fromLatin1(initials))
                .save(made.filePath(QString::fromLatin1(name)));
        return made;
    }();
    return folder;
}

// Serves the team logo addresses from the fixture folder: the shots never
// reach the network. Anything else is asked from an address nobody answers.
class LocalLogos : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        const QString path = request.url().path();
        // Only the last path segment picks the file: "/uploads/equipos/norte.png" gives
        // "norte.png". A name that was not painted, such as "perdido.png", still maps into the
        // folder and fails there as a missing file.
        const QString name = path.section(QLatin1Char('/'), -1);
        QNetworkRequest local(request);
        local.setUrl(path.contains(QStringLiteral("/uploads/"))
                         ? QUrl::fromLocalFile(logoFolder().filePath(name))
                         : QUrl(QStringLiteral("file:///nonexistent")));
        return QNetworkAccessManager::createRequest(op, local, data);
    }
};

// The engine may call create from more than one thread. The managers share nothing but logoFolder,
// whose static is initialised under the language's own lock.
class LocalLogosFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override {
        auto* manager = new LocalLogos;
        manager->setParent(parent);
        return manager;
    }
};

// The engine does not take ownership of the factory, so it is static and outlives the engine of
// each shot.
void serveLocalLogos(const ShotContext& shot) {
    static LocalLogosFactory factory;
    if (QQmlEngine* engine = qmlEngine(&shot.navigation))
        engine->setNetworkAccessManagerFactory(&factory);
}

// The set covers the cases a card must cope with: a full record, no logo, representative or date
// (Sur FC), a very long name (code 12) and a logo address whose file does not exist (Halcones).
QVariantList fixtureTeams() {
    auto team = [](int code, const char* name, const char* logo, qint64 nit, const char* rep,
                   const char* place, const char* date) {
        return QVariantMap{{QStringLiteral("codEqu"), code},
                           {QStringLiteral("nomEqu"), QString::fromUtf8(name)},
                           {QStringLiteral("fotEqu"), QString::fromUtf8(logo)},
                           {QStringLiteral("nitEqu"), nit},
                           {QStringLiteral("repEqu"), QString::fromUtf8(rep)},
                           {QStringLiteral("lugEqu"), QString::fromUtf8(place)},
                           {QStringLiteral("anoCreEqu"), QString::fromUtf8(date)}};
    };
    return {
        team(3, "Club Deportivo Norte", "equipos/norte.png", 900123456, "Ana Ruiz", "Cali",
             "1998-07-04"),
        team(4, "Academia Los Andes", "equipos/andes.png", 800555111, "Jorge Mesa", "Medellín",
             "2005-02-11"),
        team(7, "Sur FC", "", 901000222, "", "Pasto", ""),
        team(9, "Tigres de Bogotá", "equipos/tigres.png", 830777888, "Luisa Peña", "Bogotá",
             "2011-09-30"),
        team(12, "Escuela Pacífico Club de Fútbol Infantil", "equipos/pacifico.png", 890333444,
             "Mario Caicedo", "Buenaventura", "2015-01-15"),
        team(15, "Halcones", "equipos/perdido.png", 811999000, "Sara Gil", "Pereira", "2019-06-01"),
    };
}

// The list as it stands once its own load is over (the shots have no
// server, so that load fails).
QObject* openTeamsList(const ShotContext& shot) {
    // The factory goes in before the screen opens, so the pictures of the list are asked through
    // it.
    serveLocalLogos(shot);
    QObject* state = childNamed(shot.openScreen(QStringLiteral("TeamsListScreen")), "teamsState");
    QDeadlineTimer deadline(5000);
    // Waiting for the load to end keeps its result from landing on top of the properties a shot
    // sets next. After five seconds the shot goes on with whatever state there is.
    while (state->property("isLoading").toBool() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return state;
}

// Stands in for a successful load: the message the earlier load may have left is cleared, then the
// teams are put in directly. The state is returned so that a shot can go on to open dialogs.
QObject* showTeams(const ShotContext& shot) {
    QObject* state = openTeamsList(shot);
    state->setProperty("errorText", QString());
    state->setProperty("equipos", fixtureTeams());
    return state;
}

// renderShot installs the fakes before each setup, so the cast normally holds. The exceptions
// thrown here and in the other helpers end in renderShot, which reports them and counts the shot
// as failed.
FakeMediaPicker& picker() {
    auto* fake = dynamic_cast<FakeMediaPicker*>(&Platform::instance().mediaPicker());
    if (!fake)
        throw std::runtime_error("the media picker is not the fake");
    return *fake;
}

// Going through logoFolder makes sure the files are painted before one is read.
QByteArray logoBytes(const char* name) {
    QFile file(logoFolder().filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no fixture logo");
    return file.readAll();
}

// The picture is queued before the form's method runs, so it is there when the form asks the
// picker. The method is called by name because the two forms name it differently.
void pickLogo(QObject* state, const char* method) {
    picker().picks.append(PickedImage{logoBytes("andes.png"), QStringLiteral("escudo.png")});
    QMetaObject::invokeMethod(state, method);
    runFor(100);
}

// Sends to a server that takes the connection and never answers, so the
// form stays saving; the address is read when the request starts, so the
// other shots keep the usual one.
template <typename Start> void withoutAnswer(Start start) {
    // One listener on a free port serves every shot that needs silence; later calls find it
    // already listening.
    static QTcpServer silent;
    if (!silent.isListening() && !silent.listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen for a shot without answers");
    const QString usual = Constants::baseUrl().section(QLatin1Char('/'), 2, 2);
    Constants::setServerHost(QStringLiteral("localhost:%1").arg(silent.serverPort()));
    start();
    // Events must run before the usual host is put back: a request that starts only from the event
    // loop would otherwise read the usual address and get an answer.
    runFor(200);
    Constants::setServerHost(usual);
}

// The form must be filled first; on an empty one guardar stops at the validation errors.
void saveWithoutAnswer(QObject* state) {
    withoutAnswer([state] { QMetaObject::invokeMethod(state, "guardar"); });
}

// The date is a QDate here, while the add form takes its date as text, "1998-07-04".
void fillRegisterForm(QObject* form) {
    form->setProperty("nomEqu", QStringLiteral("Academia Los Andes"));
    form->setProperty("nitEqu", QStringLiteral("800555111"));
    form->setProperty("repEqu", QStringLiteral("Jorge Mesa"));
    form->setProperty("lugEqu", QStringLiteral("Medellín"));
    form->setProperty("fecha", QDate(2005, 2, 11));
    pickLogo(form, "elegirLogo");
}

// Without the photo the form is complete but for its logo, which is what the overlay-failure shot
// saves.
void fillAddForm(QObject* form, bool withPhoto) {
    form->setProperty("nombre", QStringLiteral("Club Deportivo Norte"));
    form->setProperty("nit", QStringLiteral("900123456"));
    form->setProperty("representante", QStringLiteral("Ana Ruiz"));
    form->setProperty("lugar", QStringLiteral("Cali"));
    form->setProperty("fecha", QStringLiteral("1998-07-04"));
    if (withPhoto)
        pickLogo(form, "elegirFoto");
}

// Goes through the named route instead of opening the screen directly. The wait lets the page
// become the stack's current item, since the state is searched by type inside that page only.
QObject* openAddTeam(const ShotContext& shot) {
    shot.openRoute(QStringLiteral("/add_team"));
    runFor(400);
    auto* page = shot.navigation.property("currentItem").value<QQuickItem*>();
    auto* state = page ? page->findChild<AddTeamScreenState*>() : nullptr;
    if (!state)
        throw std::runtime_error("the add-team screen is not showing");
    return state;
}

// The initialiser runs before main asks the catalogue for its shots; the bool only gives it
// something to initialise. The setups inside run later, when their shot is rendered.
const bool registered = [] {
    const QString list = QStringLiteral("teams-list");
    ShotCatalogue::add(list, QStringLiteral("loading"), [](const ShotContext& shot) {
        // The load starts as the screen opens, so the opening itself has to happen while the
        // silent host is set.
        withoutAnswer([&shot] { shot.openScreen(QStringLiteral("TeamsListScreen")); });
    });
    // A reload after a failed load shows the spinner again.
    ShotCatalogue::add(list, QStringLiteral("reloading"), [](const ShotContext& shot) {
        QObject* state = openTeamsList(shot);
        withoutAnswer([state] { QMetaObject::invokeMethod(state, "cargar"); });
    });
    // A fixed message replaces the one from the real load, so the picture does not depend on how
    // that load ended.
    ShotCatalogue::add(list, QStringLiteral("error"), [](const ShotContext& shot) {
        openTeamsList(shot)->setProperty("errorText",
                                         QStringLiteral("Exception: Tiempo de espera agotado"));
    });
    ShotCatalogue::add(list, QStringLiteral("empty"), [](const ShotContext& shot) {
        QObject* state = openTeamsList(shot);
        state->setProperty("errorText", QString());
        state->setProperty("equipos", QVariantList());
    });
    ShotCatalogue::add(list, QStringLiteral("grid"), [](const ShotContext& shot) {
        showTeams(shot);
        runFor(300);
    });
    ShotCatalogue::add(list, QStringLiteral("grid-wide"), [](const ShotContext& shot) {
        // Overrides the width from --size and keeps the height. The window belongs to this shot
        // alone, so nothing needs restoring.
        shot.window.resize(1000, shot.window.height());
        showTeams(shot);
        runFor(300);
    });
    ShotCatalogue::add(list, QStringLiteral("details"), [](const ShotContext& shot) {
        QObject* state = showTeams(shot);
        // The 0 is not a team code: the fixture codes start at 3.
        QMetaObject::invokeMethod(state, "abrirDetalles", Q_ARG(int, 0));
        runFor(500);
    });
    ShotCatalogue::add(list, QStringLiteral("delete-confirm"), [](const ShotContext& shot) {
        QObject* state = showTeams(shot);
        QMetaObject::invokeMethod(state, "abrirDetalles", Q_ARG(int, 1));
        runFor(300);
        // Deletion is asked for from the open details, so those are given time to appear first.
        QMetaObject::invokeMethod(state, "pedirEliminacion");
        runFor(400);
    });

    const QString reg = QStringLiteral("register-team");
    // The setups below capture this by copy because the catalogue keeps them after this
    // initialiser has returned and its locals are gone.
    auto openRegister = [](const ShotContext& shot) {
        return childNamed(shot.openScreen(QStringLiteral("RegisterTeamScreen")), "formState");
    };
    ShotCatalogue::add(reg, QStringLiteral("empty"),
                       [openRegister](const ShotContext& shot) { openRegister(shot); });
    ShotCatalogue::add(reg, QStringLiteral("filled"), [openRegister](const ShotContext& shot) {
        fillRegisterForm(openRegister(shot));
    });
    ShotCatalogue::add(reg, QStringLiteral("validation-errors"),
                       [openRegister](const ShotContext& shot) {
                           QMetaObject::invokeMethod(openRegister(shot), "guardar");
                       });
    ShotCatalogue::add(reg, QStringLiteral("no-date"), [openRegister](const ShotContext& shot) {
        QObject* form = openRegister(shot);
        fillRegisterForm(form);
        // Filling everything and then clearing the date with an invalid QDate leaves the date as
        // the only thing missing.
        form->setProperty("fecha", QDate());
        QMetaObject::invokeMethod(form, "guardar");
    });
    ShotCatalogue::add(reg, QStringLiteral("saving"), [openRegister](const ShotContext& shot) {
        QObject* form = openRegister(shot);
        fillRegisterForm(form);
        saveWithoutAnswer(form);
    });

    const QString add = QStringLiteral("add-team");
    ShotCatalogue::add(add, QStringLiteral("empty"),
                       [](const ShotContext& shot) { openAddTeam(shot); });
    ShotCatalogue::add(add, QStringLiteral("filled"),
                       [](const ShotContext& shot) { fillAddForm(openAddTeam(shot), true); });
    ShotCatalogue::add(add, QStringLiteral("validation-errors"), [](const ShotContext& shot) {
        QObject* form = openAddTeam(shot);
        // The date has the day first, unlike the year-first text fillAddForm uses, and the
        // remaining fields stay as the form opened.
        form->setProperty("nit", QStringLiteral("0"));
        form->setProperty("fecha", QStringLiteral("04/07/1998"));
        QMetaObject::invokeMethod(form, "guardar");
    });
    ShotCatalogue::add(add, QStringLiteral("overlay-success"), [](const ShotContext& shot) {
        // The cast is valid because openAddTeam found the object as an AddTeamScreenState. The
        // typed pointer allows calling _showResult directly, so the success overlay needs no
        // request.
        auto* form = static_cast<AddTeamScreenState*>(openAddTeam(shot));
        fillAddForm(form, true);
        form->_showResult(true, QStringLiteral("Equipo registrado ✅ ID: 41"));
        runFor(700);
    });
    ShotCatalogue::add(add, QStringLiteral("overlay-failure"), [](const ShotContext& shot) {
        QObject* form = openAddTeam(shot);
        fillAddForm(form, false);
        QMetaObject::invokeMethod(form, "guardar");
        runFor(700);
    });
    return true;
}();

} // namespace
