import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The panel pages' header: back, the page's title, the season of the pages
// by season, and whose panel it is: the guardian's child selector, or the
// player's own name.
Rectangle {
    id: header

    required property var panel
    required property string title
    signal back

    implicitHeight: headerColumn.implicitHeight + 24
    color: FootballTheme.darkGreen
    radius: 24

    ColumnLayout {
        id: headerColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        RowLayout {
            ToolButton {
                objectName: "panelBack"
                onClicked: header.back()
                contentItem: AppIcon {
                    name: "arrow_back"
                    color: "white"
                }
            }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    text: header.title
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "panelJugadorNombre"
                    Layout.fillWidth: true
                    visible: !header.panel.esAcudiente && text.length > 0
                    text: header.panel.nombreJugador
                    color: "#A7F3D0"
                    elide: Text.ElideRight
                }
            }
        }
        // Pages by season: this year or one of the four before it.
        ComboBox {
            id: seasonBox
            objectName: "temporadaBox"
            Layout.fillWidth: true
            visible: header.panel.temporadas.length > 0
            model: header.panel.temporadas
            textRole: "etiqueta"
            delegate: PlainComboItem {
                combo: seasonBox
                row: index
            }
            currentIndex: {
                const seasons = header.panel.temporadas;
                for (let i = 0; i < seasons.length; ++i)
                    if (seasons[i].anio === header.panel.temporada)
                        return i;
                return 0;
            }
            onActivated: index => header.panel.elegirTemporada(header.panel.temporadas[index].anio)
        }
        HijoSelector {
            Layout.fillWidth: true
            visible: header.panel.esAcudiente && header.panel.hijos.length > 0
            hijos: header.panel.hijos
            indice: header.panel.indiceHijo
            onElegido: index => header.panel.seleccionarHijo(index)
        }
    }
}
