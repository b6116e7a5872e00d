import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// One pending request: avatar, name, role tag, document and any further
// lines (detalle), and the two decisions.
Rectangle {
    id: tarjeta

    required property var solicitud
    required property string nombre
    required property string documento
    required property string etiqueta
    required property string fotoUrl
    property string detalle

    signal aprobar
    signal rechazar

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: "white"
    border.color: "#E7EAEE"

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            spacing: 12
            CircleAvatar {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                source: tarjeta.fotoUrl
                fallbackColor: FootballTheme.green50
                AppIcon {
                    anchors.centerIn: parent
                    visible: tarjeta.fotoUrl === ""
                    name: "person"
                    color: FootballTheme.brightGreen
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    spacing: 8
                    Label {
                        Layout.fillWidth: true
                        text: tarjeta.nombre
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 16
                        // Full names are long: two lines before "…".
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    // _EtiquetaRol
                    Rectangle {
                        objectName: "etiquetaRol"
                        implicitWidth: tag.implicitWidth + 16
                        implicitHeight: tag.implicitHeight + 6
                        radius: height / 2
                        color: FootballTheme.paleGreen
                        Label {
                            id: tag
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: tarjeta.etiqueta
                            color: "#00913A"
                            font.pixelSize: 11
                            font.bold: true
                        }
                    }
                }
                Label {
                    text: tarjeta.documento
                    textFormat: Text.PlainText
                    color: "grey"
                }
                Label {
                    objectName: "detalle"
                    Layout.fillWidth: true
                    visible: tarjeta.detalle !== ""
                    text: tarjeta.detalle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "grey"
                    font.pixelSize: 13
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: "#EEF0F3"
        }
        RowLayout {
            spacing: 12
            BotonAccion {
                objectName: "rechazar"
                Layout.fillWidth: true
                label: "Rechazar"
                color: FootballTheme.red600
                iconName: "close"
                onClicked: tarjeta.rechazar()
            }
            BotonAccion {
                objectName: "aprobar"
                Layout.fillWidth: true
                label: "Aprobar"
                color: FootballTheme.brightGreen
                iconName: "check"
                filled: true
                onClicked: tarjeta.aprobar()
            }
        }
    }
}
