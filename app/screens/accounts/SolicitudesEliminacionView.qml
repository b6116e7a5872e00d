import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Solicitudes de Eliminación": accounts whose owners asked for their
// deletion, each approved or rejected after a confirmation.
AppPage {
    id: page
    loading: eliminaciones.loading && eliminaciones.solicitudes.length === 0
    loadingColor: FootballTheme.brightGreen

    // Fixture pictures show their own rows instead of loading.
    property bool loadOnOpen: true
    readonly property alias state: eliminaciones
    // The row being decided and how, while the confirmation is open.
    property var elegida: ({})
    property string accion: ""

    // However the page leaves the stack: the dashboard recounts.
    signal closed
    StackView.onRemoved: closed()

    function confirmar(solicitud, accion) {
        page.elegida = solicitud;
        page.accion = accion;
        confirmacion.open();
    }

    title: "Solicitudes de Eliminación"

    SolicitudesEliminacionViewState {
        id: eliminaciones
        objectName: "eliminacionesState"
        loadOnOpen: page.loadOnOpen
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
    }

    background: Rectangle {
        color: FootballTheme.snowGrey
    }

    header: TitleBar {
        color: "white"
        foreground: FootballTheme.darkText
        titleBold: true
        divider: true
    }

    ListView {
        id: list
        objectName: "eliminacionesList"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        visible: !(eliminaciones.loading && eliminaciones.solicitudes.length === 0)
        model: eliminaciones.solicitudes
        // Pull to refresh: a drag past the top reloads.
        onDragEnded: if (contentY < -80)
            eliminaciones.cargar()

        delegate: TarjetaSolicitud {
            required property var modelData
            width: ListView.view.width
            solicitud: modelData
            nombre: eliminaciones.nombre(modelData)
            documento: eliminaciones.documento(modelData)
            detalle: eliminaciones.detalle(modelData)
            etiqueta: eliminaciones.etiquetaRol(modelData)
            fotoUrl: eliminaciones.fotoUrl(modelData)
            onAprobar: page.confirmar(modelData, "aprobar")
            onRechazar: page.confirmar(modelData, "rechazar")
        }

        SolicitudesVacias {
            objectName: "todoAlDia"
            anchors.centerIn: parent
            visible: list.count === 0 && eliminaciones.error === ""
            mensaje: "Nadie ha pedido eliminar su cuenta."
        }

        // A failed load with nothing to show says why, and offers a retry.
        ColumnLayout {
            objectName: "errorCarga"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: list.count === 0 && eliminaciones.error !== ""
            spacing: 12
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "cloud_off"
                size: 48
                color: FootballTheme.red600
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: eliminaciones.error
                textFormat: Text.PlainText
                color: FootballTheme.darkText
            }
            BotonAccion {
                objectName: "reintentar"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 180
                label: "Reintentar"
                color: FootballTheme.brightGreen
                iconName: "refresh"
                onClicked: eliminaciones.cargar()
            }
        }
    }

    ConfirmDialog {
        id: confirmacion
        objectName: "confirmacion"
        title: page.accion === "aprobar" ? "¿Eliminar la cuenta?" : "¿Rechazar la solicitud?"
        text: eliminaciones.textoConfirmacion(page.elegida, page.accion)
        cancelText: "Cancelar"
        confirmText: page.accion === "aprobar" ? "Sí, eliminar" : "Sí, rechazar"
        confirmColor: page.accion === "aprobar" ? FootballTheme.red600 : FootballTheme.brightGreen
        onConfirmed: eliminaciones.procesar(page.elegida.id, page.accion)
    }

    ProcesandoPopup {
        visible: eliminaciones.procesando
    }
}
