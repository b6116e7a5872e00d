import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The guardian's child selector: each entry shows the child's name and team
// line (maps with nombre and equipo); picking one emits elegido.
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
    delegate: ItemDelegate {
        required property var modelData
        required property int index
        width: selector.width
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
