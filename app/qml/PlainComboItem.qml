import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// An entry of a ComboBox's list showing its text as plain text: the style's
// own entry guesses the format, and the names and categories listed come
// from the server. Used as `delegate: PlainComboItem { combo: box; row: index }`.
MenuItem {
    id: entry

    property ComboBox combo
    property int row: -1

    width: ListView.view ? ListView.view.width : implicitWidth
    text: combo ? combo.textAt(row) : ""
    highlighted: combo !== null && combo.highlightedIndex === row
    hoverEnabled: combo !== null && combo.hoverEnabled
    Material.foreground: combo === null ? undefined : combo.currentIndex === row ? combo.Material.accent : combo.Material.foreground

    contentItem: Text {
        textFormat: Text.PlainText
        text: entry.text
        font: entry.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: entry.enabled ? entry.Material.foreground : entry.Material.hintTextColor
    }
}
