import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Solicitudes Pendientes": the club's sign-ups waiting for approval.
Page {
    id: page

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
        color: "#F7F9FA"
    }

    header: ToolBar {
        Material.elevation: 0
        background: Rectangle {
            color: "white"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#E5E7EB"
            }
        }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                visible: page.StackView.index > 0
                onClicked: page.StackView.view.pop()
                contentItem: AppIcon {
                    name: "arrow_back"
                    color: FootballTheme.darkText
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: page.StackView.index > 0 ? 0 : 16
                text: page.title
                font.pixelSize: 20
                font.bold: true
                color: FootballTheme.darkText
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: solicitudes.loading && solicitudes.solicitudes.length === 0
        running: visible
        Material.accent: "#00B140"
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

        ColumnLayout {
            objectName: "todoAlDia"
            anchors.centerIn: parent
            visible: list.count === 0
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 96
                implicitHeight: 96
                radius: 48
                color: "#E8F7EE"
                AppIcon {
                    anchors.centerIn: parent
                    name: "check_circle"
                    size: 52
                    color: "#00B140"
                }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "¡Todo al día!"
                font.pixelSize: 20
                font.bold: true
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "No hay solicitudes pendientes en este momento."
                color: "grey"
            }
        }
    }

    // The modal progress indicator of a decision: it cannot be dismissed.
    Popup {
        objectName: "procesando"
        anchors.centerIn: Overlay.overlay
        visible: solicitudes.procesando
        modal: true
        closePolicy: Popup.NoAutoClose
        background: Rectangle {
            radius: 12
            color: "white"
        }
        contentItem: BusyIndicator {
            running: true
            Material.accent: "#00B140"
        }
    }
}
