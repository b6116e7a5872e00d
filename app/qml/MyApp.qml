import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fulvane

// The root of the app: the window, the theme and the page stack, which opens
// on the login route.
ApplicationWindow {
    id: app

    // Material colours follow this one value, so a change of theme animates.
    property color seedColor: FootballTheme.deepPurple
    Behavior on seedColor {
        ColorAnimation {
            duration: 200
        }
    }

    title: "Fulvane"
    width: 412
    height: 892
    visible: true

    // Texts as the screens write them: the style would put every button's
    // text in capitals ("CANCELAR" next to "Sí, quitar").
    font.capitalization: Font.MixedCase

    Material.theme: Material.Light
    Material.primary: seedColor
    Material.accent: seedColor

    NavigationStack {
        id: navigation
        objectName: "navigation"
        anchors.fill: parent
        // Keys (the back key above all) reach the current page only along
        // a chain of focused items.
        focus: true
        initialRoute: "/login"
    }
}
