// The competition registration form (empty, filled with its logo, with the
// fields' messages, for a club without categories) and the season minutes
// table, opened on the page stack with fixture answers.

#include "models/user_model.h"
#include "platform/fakes/fake_media_picker.h"
#include "platform/platform.h"
#include "shots/shot_catalogue.h"
#include "utils/json_codec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QQuickItem>

namespace {

// Drives the competition form and the minutes table with prepared JSON, handed straight to the
// methods that take the server's answers. Pages open with loadOnOpen false, so this text is their
// only data. The form must receive its categories before fill chooses one of them, and its logo
// comes through the fake media picker, which has to hold a picture before the form asks for one.
// The initialiser at the end registers the shots, and the JSON constants are read only when a shot
// runs.
const char* kCategories = R"({"ok":true,"data":[
 {"codCat":1,"nomCat":"Sub 9"},{"codCat":2,"nomCat":"Sub 11"},{"codCat":3,"nomCat":"Sub <b>13</b>"}]})";

UserModel manager() {
    return UserModel::fromJson({{QStringLiteral("codUsu"), 61},
                                {QStringLiteral("nomUsu"), QStringLiteral("Gloria Gerente")},
                                {QStringLiteral("codRol"), 1},
                                {QStringLiteral("codEqu"), 3}});
}

// Keeps the event loop turning for the given time, so that queued work and redraws are done before
// the picture.
void runFor(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A round gold badge, painted so the shot needs no file.
QByteArray paintedLogo() {
    QImage image(256, 256, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared first; the corners outside the badge
    // then stay transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xFFF59E0B));
    painter.setPen(QPen(QColor(0xFF92400E), 10));
    // The pen is 10 wide and centred on the outline, so it reaches 5 pixels beyond it. The circle
    // spans 16 to 240 and the painted badge 11 to 245, which leaves it uncut inside the 256
    // pixels.
    painter.drawEllipse(QRectF(16, 16, 224, 224));
    painter.setPen(QColor(0xFF78350F));
    QFont font = painter.font();
    // Sized in pixels and not in points, so the letters keep their proportion to the badge
    // whatever the screen's resolution.
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 256, 256), Qt::AlignCenter, QStringLiteral("CN"));
    // Painting is finished before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension from which it could be chosen.
    image.save(&buffer, "PNG");
    return bytes;
}

QObject* openForm(const ShotContext& shot, const char* categories) {
    QObject* page = shot.openScreen(QStringLiteral("RegisterCompetitionScreen"),
                                    {{QStringLiteral("user"), QVariant::fromValue(manager())},
                                     {QStringLiteral("loadOnOpen"), false}});
    QObject* form = childNamed(page, "formState");
    // Passes the status and the body as a reply would bring them, so the form parses the
    // categories by its own route. Other JSON gives other cases, such as the club without
    // categories.
    QMetaObject::invokeMethod(form, "aplicarCategorias", Q_ARG(int, 200),
                              Q_ARG(QByteArray, QByteArray(categories)));
    // The page is returned, not the form, because fill also needs the information field, which it
    // looks up from the page.
    return page;
}

void fill(QObject* page) {
    QObject* form = childNamed(page, "formState");
    form->setProperty("nomCom", QStringLiteral("Copa Norte Infantil"));
    form->setProperty("orgCom", QStringLiteral("Liga Antioqueña De Fútbol"));
    // This text is set on the field itself, while the other values go through the form's state.
    childNamed(page, "infoField")
        ->setProperty("text", QStringLiteral("Grupos de cuatro equipos; los dos primeros pasan a "
                                             "cuartos de final."));
    // Category 2 is "Sub 11" in kCategories, so this choice relies on openForm having applied that
    // list.
    form->setProperty("codCat", 2);
    auto* picker = dynamic_cast<FakeMediaPicker*>(&Platform::instance().mediaPicker());
    // With a real picker the call below would wait for a person to choose a file, so the shot
    // stops here instead.
    if (!picker)
        throw std::runtime_error("the media picker is not the fake");
    // The picture is queued first, since seleccionarImagen asks the picker for it. The wait that
    // follows leaves time for the result to reach the form and be drawn.
    picker->picks.append(PickedImage{paintedLogo(), QStringLiteral("copa-norte.png")});
    QMetaObject::invokeMethod(form, "seleccionarImagen");
    runFor(100);
}

// Each percentage is the minutes over the 360 possible, to one decimal: 190 / 360 gives 52.8 and
// 355 / 360 gives 98.6. The rows run from the fewest minutes to the most, from 6.9 to a full 100,
// so the table is seen across its range. Keep both figures in step when editing a row.
const char* kSeason = R"({"ok":true,"anio":2026,"partidos":6,"minutosPosibles":360,"jugadores":[
 {"nomUsu":"Tomás Díaz","minutos":25,"partidos":2,"porcentaje":6.9},
 {"nomUsu":"Lucía Torres","minutos":70,"partidos":3,"porcentaje":19.4},
 {"nomUsu":"Mateo Gómez","minutos":190,"partidos":5,"porcentaje":52.8},
 {"nomUsu":"Valentina Pérez","minutos":240,"partidos":5,"porcentaje":66.7},
 {"nomUsu":"Samuel López","minutos":300,"partidos":6,"porcentaje":83.3},
 {"nomUsu":"Gabriela Ramírez","minutos":355,"partidos":6,"porcentaje":98.6},
 {"nomUsu":"Sebastián García","minutos":360,"partidos":6,"porcentaje":100}]})";

const bool registered = [] {
    ShotCatalogue::add(QStringLiteral("register-competition"), QStringLiteral("empty"),
                       [](const ShotContext& shot) { openForm(shot, kCategories); });
    ShotCatalogue::add(QStringLiteral("register-competition"), QStringLiteral("filled"),
                       [](const ShotContext& shot) { fill(openForm(shot, kCategories)); });
    ShotCatalogue::add(QStringLiteral("register-competition"), QStringLiteral("errors"),
                       [](const ShotContext& shot) {
                           QObject* page = openForm(shot, kCategories);
                           // The form is saved untouched apart from its categories, so the
                           // messages shown are those for fields left as they opened.
                           QMetaObject::invokeMethod(childNamed(page, "formState"), "guardar");
                           runFor(100);
                       });
    ShotCatalogue::add(QStringLiteral("register-competition"), QStringLiteral("no-categories"),
                       [](const ShotContext& shot) { openForm(shot, R"({"ok":true,"data":[]})"); });
    ShotCatalogue::add(
        QStringLiteral("minutos-temporada"), QStringLiteral("table"), [](const ShotContext& shot) {
            QObject* page =
                shot.openScreen(QStringLiteral("MinutosTemporadaScreen"),
                                {{QStringLiteral("codCat"), 2},
                                 {QStringLiteral("nomCategoria"), QStringLiteral("Sub 11")},
                                 {QStringLiteral("loadOnOpen"), false}});
            QObject* state = childNamed(page, "minutesState");
            // The year matches the "anio" of kSeason, so the page's selection and the data applied
            // next agree.
            state->setProperty("anio", 2026);
            // The method takes a decoded value and not raw bytes, so the JSON is parsed here first
            // and passed as a QVariant.
            QMetaObject::invokeMethod(state, "aplicarRespuesta",
                                      Q_ARG(QVariant, Json::decode(QByteArray(kSeason))));
        });
    return true;
}();

} // namespace
