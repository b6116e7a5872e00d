import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Solicitudes Pendientes": the club's sign-ups waiting for approval.
AppPage {
    id: page
    loading: solicitudes.loading && solicitudes.solicitudes.length === 0
    loadingColor: FootballTheme.brightGreen

    required property int rolSolicitante
    required property string codEqu
    // Fixture pictures show their own rows instead of loading.
    property bool loadOnOpen: true
    readonly property alias state: solicitudes

    title: "Solicitudes Pendientes"

    SolicitudesViewState {
        id: solicitudes
        objectName: "solicitudesState"
        rolSolicitante: page.rolSolicitante
        codEqu: page.codEqu
        onSnackBar: (text, color) => SnackBars.show(page, text, color)
    }

    Component.onCompleted: if (loadOnOpen)
        solicitudes.cargar()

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
        objectName: "solicitudesList"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        visible: !(solicitudes.loading && solicitudes.solicitudes.length === 0)
        model: solicitudes.filas
        // Pull to refresh: a drag past the top reloads.
        onDragEnded: if (contentY < -80)
            solicitudes.cargar()

        delegate: TarjetaSolicitud {
            required property var fila
            width: ListView.view.width
            solicitud: fila
            nombre: solicitudes.nombre(fila)
            documento: solicitudes.documento(fila)
            etiqueta: solicitudes.etiquetaRol(fila)
            fotoUrl: solicitudes.fotoUrl(fila)
            onAprobar: solicitudes.aprobar(fila.codUsu)
            onRechazar: rechazo.preguntar(fila.codUsu, solicitudes.nombre(fila))
        }

        SolicitudesVacias {
            objectName: "todoAlDia"
            anchors.centerIn: parent
            visible: list.count === 0
        }
    }

    // A rejected sign-up is discarded for good: the staff member confirms.
    ConfirmDialog {
        id: rechazo
        objectName: "confirmarRechazo"
        property var codUsu
        function preguntar(codigo, nombre) {
            codUsu = codigo;
            text = "La solicitud de " + nombre + " se descartará y no se podrá recuperar.";
            open();
        }
        title: "¿Rechazar la solicitud?"
        confirmText: "Sí, rechazar"
        confirmColor: FootballTheme.red600
        onConfirmed: solicitudes.rechazar(codUsu)
    }

    ProcesandoPopup {
        visible: solicitudes.procesando
    }
}
