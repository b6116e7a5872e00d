import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The panel pages' title bar: back, the page's title, the season of the
// pages by season, and whose panel it is: the guardian's child selector, or
// the player's own name.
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

    below: [
        // Pages by season: this year or one of the four before it.
        ComboBox {
            id: seasonBox
            objectName: "temporadaBox"
            Layout.fillWidth: true
            Layout.bottomMargin: header.panel.esAcudiente && header.panel.hijos.length > 0 ? 8 : 0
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
        },
        HijoSelector {
            Layout.fillWidth: true
            visible: header.panel.esAcudiente && header.panel.hijos.length > 0
            hijos: header.panel.hijos
            indice: header.panel.indiceHijo
            onElegido: index => header.panel.seleccionarHijo(index)
        }
    ]
}
