/*
 * Turns the answer of a player's call-up history request into display cards. Once QML has set the
 * properties, open starts the request, and its result goes to applyAnswer, which keeps the raw
 * entries and emits changed. The cards are built from those entries whenever tarjetas is read,
 * through static helpers that replace missing or malformed fields with defaults, so one bad field
 * does not remove a card.
 */
#include "screens/live/convocatorias_view.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/call_up_service.h"
#include "utils/json_codec.h"

#include <QPointer>
#include <array>

ConvocatoriasViewState::ConvocatoriasViewState(QObject* parent) : QObject(parent) {}

// "2024-03-15" gives "MAR", "15" and "2024". Text with fewer than three parts gives the dashes and
// an empty year.
QVariantMap ConvocatoriasViewState::dateTile(const QString& fecEveAsi) {
    const QStringList parts = fecEveAsi.split(QLatin1Char('-'));
    if (fecEveAsi.isEmpty() || parts.size() < 3)
        return {{QStringLiteral("mes"), QStringLiteral("---")},
                {QStringLiteral("dia"), QStringLiteral("--")},
                {QStringLiteral("anio"), QString()}};
    static const std::array<const char*, 12> months{"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                                    "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    // A month that cannot be parsed becomes 0, which fails the range check below just as 13 does.
    // Only the month name then turns into dashes; the day and the year are still shown as
    // received.
    const qint64 month = Json::parseInteger(parts.at(1)).value_or(0);
    return {{QStringLiteral("mes"), month >= 1 && month <= 12
                                        ? QString::fromLatin1(months[size_t(month - 1)])
                                        : QStringLiteral("---")},
            {QStringLiteral("dia"), parts.at(2)},
            {QStringLiteral("anio"), parts.at(0)}};
}

// Accepts the code as a number or as text. Null or unreadable values count as 1, and every code
// other than 2 and 3 ends as "Pendiente".
QVariantMap ConvocatoriasViewState::statusChip(const QVariant& codEstAsi) {
    const qint64 code =
        Json::isInteger(codEstAsi)
            ? codEstAsi.toLongLong()
            : Json::parseInteger(Json::isNull(codEstAsi) ? QString() : codEstAsi.toString())
                  .value_or(1);
    // The label is decoded as UTF-8 because of accents such as the one in "Asistió"; the icon
    // names are plain ASCII.
    auto chip = [](const char* text, const char* icon, QRgb color, QRgb background) {
        return QVariantMap{{QStringLiteral("estado"), QString::fromUtf8(text)},
                           {QStringLiteral("icono"), QString::fromLatin1(icon)},
                           {QStringLiteral("color"), FootballTheme::hex(color)},
                           {QStringLiteral("fondo"), FootballTheme::hex(background)}};
    };
    if (code == 2)
        return chip("Asistió al evento", "check_circle", FootballTheme::darkEmerald,
                    FootballTheme::paleMint);
    if (code == 3)
        return chip("Falta / Excusa", "cancel", FootballTheme::crimson, FootballTheme::paleRed);
    return chip("Pendiente", "schedule", FootballTheme::royalBlue, FootballTheme::paleBlue);
}

// Null, empty and whitespace-only text all fall back to the standard title.
QString ConvocatoriasViewState::description(const QVariant& infEveAsi) {
    const QString text = Json::isNull(infEveAsi) ? QString() : infEveAsi.toString().trimmed();
    return text.isEmpty() ? QStringLiteral("Convocatoria Oficial") : text;
}

QVariantList ConvocatoriasViewState::tarjetas() const {
    QVariantList cards;
    for (const QVariant& entry : m_entradas) {
        const QVariantMap map = entry.toMap();
        const QVariant fecha = map.value(QStringLiteral("fecEveAsi"));
        QVariantMap card = dateTile(Json::isNull(fecha) ? QString() : fecha.toString());
        // Inserting a map merges its keys into the card. The date, status and description keys do
        // not overlap, so nothing is overwritten.
        card.insert(statusChip(map.value(QStringLiteral("codEstAsi"))));
        card.insert(QStringLiteral("descripcion"),
                    description(map.value(QStringLiteral("infEveAsi"))));
        cards.append(card);
    }
    return cards;
}

QString ConvocatoriasViewState::total() const {
    return QString::number(m_entradas.size()) + QStringLiteral(" Eventos");
}

void ConvocatoriasViewState::open() {
    if (m_loadOnOpen)
        _fetchConvocatorias();
}

QCoro::Task<> ConvocatoriasViewState::_fetchConvocatorias() {
    QPointer<ConvocatoriasViewState> self(this);
    CallUpService callUps;
    DirectAnswer answer;
    try {
        answer = co_await callUps.getConvocatorias(m_codUsu);
    } catch (const std::exception&) {
        // A failed request is passed on as an empty answer, so applyAnswer still runs and the
        // loading state ends.
        answer = {};
    }
    if (self)
        applyAnswer(answer.status, answer.body);
}

// The old entries are dropped first, so whatever goes wrong afterwards leaves an empty list and
// not stale events.
void ConvocatoriasViewState::applyAnswer(int status, const QByteArray& body) {
    m_entradas.clear();
    if (status == 200) {
        QVariant decoded;
        // If decoding throws, `decoded` stays invalid and converts to an empty map, which has no
        // "data" list to take entries from.
        try {
            decoded = Json::decode(body);
        } catch (const std::exception&) {
        }
        const QVariantMap map = decoded.toMap();
        const QVariant data = map.value(QStringLiteral("data"));
        // Both conditions are needed: the answer must report ok and "data" must really be a list,
        // so an object or null there yields no cards.
        if (LenientFields::okIsTrue(map) && data.typeId() == QMetaType::QVariantList)
            m_entradas = data.toList();
    }
    m_loading = false;
    emit changed();
}
