import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A coach's sheet: the avatar, the name, the personal data and the
// categories the coach is linked to, asked for each time it opens.
BottomSheet {
    id: sheet

    // CoachEntry::sheet()
    property var ficha: ({})
    property bool loadsCategories: true
    readonly property alias categories: categories

    CoachCategoriesState {
        id: categories
        objectName: "coachCategories"
        codUsu: sheet.ficha.codUsu || 0
    }

    onAboutToShow: {
        if (loadsCategories)
            categories.cargar();
    }

    ColumnLayout {
        width: parent.width
        spacing: 14

        CircleAvatar {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitWidth: 100
            implicitHeight: 100
            source: sheet.ficha.foto || ""
            fallbackText: sheet.ficha.iniciales || ""
            fallbackColor: FootballTheme.green50
            fallbackTextColor: FootballTheme.darkGreen
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: sheet.ficha.nombre || ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: FootballTheme.darkText
            font.pixelSize: 21
            font.bold: true
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: role.implicitWidth + 24
            implicitHeight: role.implicitHeight + 10
            radius: 14
            color: FootballTheme.green50

            Text {
                id: role
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "Director Técnico / Formador"
                color: FootballTheme.green700
                font.pixelSize: 13
                font.bold: true
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 4
            implicitHeight: 1
            color: FootballTheme.hairline
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 28
            spacing: 14

            Text {
                textFormat: Text.PlainText
                text: "Información Personal"
                color: FootballTheme.darkGreen
                font.pixelSize: 17
                font.bold: true
            }
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "badge"
                label: "Documento"
                value: sheet.ficha.documento || ""
            }
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "email"
                label: "Correo Electrónico"
                value: sheet.ficha.correo || ""
            }

            Text {
                textFormat: Text.PlainText
                Layout.topMargin: 8
                text: "Categorías Vinculadas"
                color: FootballTheme.darkGreen
                font.pixelSize: 17
                font.bold: true
            }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                visible: categories.cargando
                running: visible
                Material.accent: FootballTheme.green700
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: !categories.cargando && categories.aviso.length > 0
                text: categories.aviso
                wrapMode: Text.Wrap
                color: categories.avisoEsError ? FootballTheme.red700 : FootballTheme.blueGrey400
                font.pixelSize: 14
            }
            Flow {
                Layout.fillWidth: true
                visible: !categories.cargando && categories.aviso.length === 0
                spacing: 8

                Repeater {
                    model: categories.categorias

                    Rectangle {
                        id: chip
                        required property string modelData

                        width: chipRow.implicitWidth + 20
                        height: 34
                        radius: 17
                        color: FootballTheme.paleBlue

                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6

                            AppIcon {
                                name: "sports_soccer"
                                size: 16
                                color: FootballTheme.royalBlue
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: chip.modelData
                                color: FootballTheme.royalBlue
                                font.pixelSize: 13
                                font.bold: true
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
            }
        }
    }
}
