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
        model: solicitudes.solicitudes
        // Pull to refresh: a drag past the top reloads.
        onDragEnded: if (contentY < -80)
            solicitudes.cargar()

        delegate: TarjetaSolicitud {
            required property var modelData
            width: ListView.view.width
            solicitud: modelData
            nombre: solicitudes.nombre(modelData)
            documento: solicitudes.documento(modelData)
            etiqueta: solicitudes.etiquetaRol(modelData)
            fotoUrl: solicitudes.fotoUrl(modelData)
            onAprobar: solicitudes.aprobar(modelData.codUsu)
            onRechazar: solicitudes.rechazar(modelData.codUsu)
        }

        SolicitudesVacias {
            objectName: "todoAlDia"
            anchors.centerIn: parent
            visible: list.count === 0
        }
    }

    ProcesandoPopup {
        visible: solicitudes.procesando
    }
}
