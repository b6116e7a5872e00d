/*
 * Loads the club's movements page by page and keeps the rows, the month totals and the two
 * filters. Every request goes through _cargar, which numbers its loads so that only the latest one
 * may change the state; a filter change can therefore overtake a load still running. aplicar then
 * stores the answer, and the month options, chart and chart maximum are computed from the stored
 * months when read.
 */
#include "movimientos_equipo_screen.h"

#include "finanzas_equipo_screen.h"
#include "models/lenient_fields.h"
#include "screens/panel/panel_pages.h"
#include "services/api_errors.h"
#include "services/finance_service.h"
#include "utils/money_format.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Accepts "2026-03" but not "2026-3" or "2026-13"; filtrarMes turns what fails into the filter for
// all months.
bool esMes(const QString& text) {
    static const QRegularExpression month(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    return month.match(text).hasMatch();
}

} // namespace

MovimientosEquipoScreenState::MovimientosEquipoScreenState(QObject* parent) : QObject(parent) {}

void MovimientosEquipoScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

QString MovimientosEquipoScreenState::resumen() const {
    if (m_total == 0)
        return {};
    return QStringLiteral("Mostrando %1 de %2 movimientos").arg(m_movimientos.size()).arg(m_total);
}

QVariantList MovimientosEquipoScreenState::opcionesMes() const {
    QVariantList options{QVariantMap{{"mes", QString()}, {"etiqueta", QStringLiteral("Todos los meses")}}};
    // Walks backwards because m_meses is oldest first and the filter lists the newest month first.
    for (auto it = m_meses.crbegin(); it != m_meses.crend(); ++it) {
        const QString month = LenientFields::text(it->toMap().value(QStringLiteral("mes")));
        options.append(QVariantMap{{"mes", month}, {"etiqueta", PanelTexts::mes(month)}});
    }
    return options;
}

QVariantList MovimientosEquipoScreenState::grafica() const {
    QVariantList bars;
    // With 15 months this starts at index 3 and shows the last 12. With 5 the difference is -7,
    // which the signed type can hold, and max raises it to 0.
    const qsizetype first = std::max<qsizetype>(0, m_meses.size() - kMesesGrafica);
    for (qsizetype i = first; i < m_meses.size(); ++i) {
        const QVariantMap month = m_meses.at(i).toMap();
        const QString code = LenientFields::text(month.value(QStringLiteral("mes")));
        const double income = Money::parse(month.value(QStringLiteral("ingresos")));
        const double expense = Money::parse(month.value(QStringLiteral("gastos")));
        // If PanelTexts::mes returns the code unchanged, the code is the label. Otherwise the
        // label is the name's first three letters and the year's last two digits: "2026-03" gives
        // "26" from position 2.
        const QString name = PanelTexts::mes(code);
        bars.append(QVariantMap{
            {"mes", code},
            {"etiqueta", name == code ? code : name.left(3) + QLatin1Char(' ') + code.mid(2, 2)},
            {"ingresos", income},
            {"gastos", expense},
            {"ingresosTexto", Money::format(income)},
            {"gastosTexto", Money::format(expense)}});
    }
    return bars;
}

// Goes through grafica so that the scale covers the same months as the bars. Starting at 1 keeps
// the result above zero when there are no months or all are zero.
double MovimientosEquipoScreenState::maximo() const {
    double top = 1;
    for (const QVariant& bar : grafica()) {
        const QVariantMap month = bar.toMap();
        top = std::max({top, month.value(QStringLiteral("ingresos")).toDouble(),
                        month.value(QStringLiteral("gastos")).toDouble()});
    }
    return top;
}

void MovimientosEquipoScreenState::recargar() {
    QCoro::connect(_cargar(false), this, [] {});
}

void MovimientosEquipoScreenState::cargarMas() {
    // A second call during a load would ask for the same page again, as m_pagina moves on only
    // when an answer is applied.
    if (!hayMas() || m_cargando || m_cargandoMas)
        return;
    QCoro::connect(_cargar(true), this, [] {});
}

void MovimientosEquipoScreenState::filtrarTipo(const QString& tipo) {
    const QString chosen = tipo == QLatin1String("ingreso") || tipo == QLatin1String("egreso")
                               ? tipo
                               : QString();
    if (chosen == m_tipo)
        return;
    m_tipo = chosen;
    emit filtrosChanged();
    recargar();
}

void MovimientosEquipoScreenState::filtrarMes(const QString& mes) {
    const QString chosen = esMes(mes) ? mes : QString();
    if (chosen == m_mes)
        return;
    m_mes = chosen;
    emit filtrosChanged();
    recargar();
}

QCoro::Task<> MovimientosEquipoScreenState::_cargar(bool siguiente) {
    QPointer<MovimientosEquipoScreenState> self(this);
    // If load 1 is waiting when a filter starts load 2, answer 1 finds m_carga at 2 and returns
    // without touching the rows or the flags, which now belong to load 2.
    const int carga = ++m_carga;
    const int pagina = siguiente ? m_pagina + 1 : 1;
    (siguiente ? m_cargandoMas : m_cargando) = true;
    // A first-page load replaces any pending next-page load, whose dropped answer will not clear
    // this flag.
    if (!siguiente)
        m_cargandoMas = false;
    m_mensaje.clear();
    emit estadoChanged();
    try {
        const QVariantMap answer =
            co_await FinanceService::getMovimientos(m_user.codEqu(), pagina, m_tipo, m_mes);
        if (!self || carga != m_carga)
            co_return;
        aplicar(answer, siguiente);
    } catch (const std::exception& error) {
        if (!self || carga != m_carga)
            co_return;
        // The rows and m_pagina stay as they were, so after a failed next page cargarMas asks for
        // that same page again.
        m_mensaje = refusalOr(error, QStringLiteral("No se pudieron cargar los movimientos."));
    }
    m_cargando = false;
    m_cargandoMas = false;
    emit estadoChanged();
}

// A first page replaces the rows and a next page adds to them; entries that are not maps are
// skipped. The page numbers are stored before movimientosChanged, because hayMas and resumen are
// read again on that signal.
void MovimientosEquipoScreenState::aplicar(const QVariantMap& answer, bool siguiente) {
    if (!siguiente)
        m_movimientos.clear();
    for (const QVariant& row : LenientFields::list(answer.value(QStringLiteral("data"))))
        if (row.typeId() == QMetaType::QVariantMap)
            m_movimientos.append(movimientoMostrado(row.toMap()));
    m_total = int(LenientFields::integer(answer.value(QStringLiteral("total"))));
    m_pagina = std::max(1, int(LenientFields::integer(answer.value(QStringLiteral("pagina")))));
    m_paginas = int(LenientFields::integer(answer.value(QStringLiteral("paginas"))));
    emit movimientosChanged();
    m_meses = LenientFields::list(answer.value(QStringLiteral("meses")));
    emit mesesChanged();
}

void MovimientosEquipoScreenState::aplicarRespuesta(const QByteArray& body) {
    aplicar(LenientFields::decodeObject(body), false);
    m_cargando = false;
    m_mensaje.clear();
    emit estadoChanged();
}
