import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The guardian's child selector: each entry shows the child's name and team
// line (maps with nombre and equipo); picking one emits elegido. It sits on
// the dark green header, so the chosen name and the arrow are white; the
// open list keeps dark text on its light sheet.
PlainComboBox {
    id: selector

    property var hijos: []
    property int indice: 0
    signal elegido(int index)

    objectName: "selectorHijo"
    model: hijos
    textRole: "nombre"
    currentIndex: indice
    onActivated: index => selector.elegido(index)
    Material.foreground: "white"
    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: selector.width
        Material.foreground: FootballTheme.darkText
        contentItem: RowLayout {
            AppIcon {
                name: "person"
            }
            ColumnLayout {
                spacing: 0
                Label {
                    textFormat: Text.PlainText
                    text: modelData.nombre
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    text: modelData.equipo
                    font.pixelSize: 12
                    color: FootballTheme.greyText
                }
            }
        }
    }
}
