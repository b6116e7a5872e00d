import QtQuick
import QtQuick.Layouts
import Fulvane

// The panel pages' title bar: back, the page's title, and whose panel it
// is: the guardian's child selector, or the player's own name.
TitleBar {
    id: header

    required property var panel

    color: FootballTheme.darkGreen
    radius: 24
    padding: 12
    belowSpacing: 8
    titleBold: true
    subtitle: !panel.esAcudiente ? panel.nombreJugador : ""
    subtitleColor: FootballTheme.lightMint

    below: HijoSelector {
        Layout.fillWidth: true
        visible: header.panel.esAcudiente && header.panel.hijos.length > 0
        hijos: header.panel.hijos
        indice: header.panel.indiceHijo
        onElegido: index => header.panel.seleccionarHijo(index)
    }
}
