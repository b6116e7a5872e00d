#include "solicitar_eliminacion_view.h"

#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr int kConnectionErrorMs = 4000;

class ServerFailure : public std::runtime_error {
public:
    ServerFailure() : std::runtime_error("Error en el servidor") {}
};

} // namespace

SolicitarEliminacionViewState::SolicitarEliminacionViewState(QObject* parent) : QObject(parent) {}

void SolicitarEliminacionViewState::setDatos(const QString& codUsu, const QString& cuenta,
                                             const QString& documento, const QString& equipo) {
    m_codUsu = codUsu;
    m_cuenta = cuenta;
    m_documento = documento;
    m_equipo = equipo;
    emit argsChanged();
}

void SolicitarEliminacionViewState::setEnviando(bool enviando) {
    if (enviando == m_enviando)
        return;
    m_enviando = enviando;
    emit enviandoChanged();
}

void SolicitarEliminacionViewState::mostrarEnviado() {
    m_enviado = true;
    emit enviadoChanged();
}

void SolicitarEliminacionViewState::enviar() {
    _enviarSolicitud();
}

QCoro::Task<> SolicitarEliminacionViewState::_enviarSolicitud() {
    QPointer<SolicitarEliminacionViewState> self(this);
    setEnviando(true);
    try {
        const QUrl address(Constants::baseUrl() + QStringLiteral("/api_solicitar_eliminacion.php"));
        const QList<std::pair<QString, QString>> fields{{QStringLiteral("codUsu"), m_codUsu},
                                                        {QStringLiteral("cuenta"), m_cuenta},
                                                        {QStringLiteral("documento"), m_documento},
                                                        {QStringLiteral("equipo"), m_equipo}};
        const DirectAnswer answer = co_await DirectRequest::postForm(address, fields);
        if (!self)
            co_return;
        if (answer.status != 200)
            throw ServerFailure();
        const QVariantMap map = Json::decode(answer.body).toMap();
        const QString mensaje = Json::textForm(map.value(QStringLiteral("mensaje")));
        const QVariant ok = map.value(QStringLiteral("ok"));
        if (ok.typeId() == QMetaType::Bool && ok.toBool()) {
            m_enviado = true;
            emit enviadoChanged();
            emit snackBar(QStringLiteral("✅ ") + mensaje, FootballTheme::successGreen, 0);
        } else {
            emit snackBar(QStringLiteral("❌ ") + mensaje, FootballTheme::red600, 0);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error: " + errorText(error);
        emit snackBar(
            QStringLiteral("❌ ") +
                refusalOr(error, QStringLiteral("Error de conexión. Verifica tu internet.")),
            FootballTheme::red600, kConnectionErrorMs);
    }
    setEnviando(false);
}
