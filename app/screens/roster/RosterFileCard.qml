import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A player's file card: the header on the position colour with the photo
// blurred under a dark veil, the player's data, the guardian's when there is
// one, and "ASIGNAR CATEGORÍA".
BottomSheet {
    id: sheet

    // RosterEntry::fileCard()
    property var ficha: ({})

    signal callRequested(string number)
    signal whatsAppRequested(string number)
    signal assignRequested(var row)

    maxHeightRatio: 0.9
    sheetColor: FootballTheme.paleGrey
    showHandle: false

    ColumnLayout {
        width: parent.width
        spacing: 16

        Item {
            Layout.fillWidth: true
            implicitHeight: 180

            Rectangle {
                anchors.fill: parent
                radius: sheet.cornerRadius
                color: sheet.ficha.colorPosicion || FootballTheme.nightGreen

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: sheet.cornerRadius
                    color: parent.color
                }
            }
            RoundedPicture {
                anchors.fill: parent
                source: sheet.ficha.foto || ""
                blurred: true
                topRadius: sheet.cornerRadius
            }
            // The veil is translucent: one shape, rounded only at the top
            // (its rounded bottom is cut off), so no part is painted twice.
            Item {
                objectName: "headerVeil"
                anchors.fill: parent
                clip: true

                Rectangle {
                    width: parent.width
                    height: parent.height + sheet.cornerRadius
                    radius: sheet.cornerRadius
                    color: Qt.rgba(0, 0, 0, 0.45)
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                width: 42
                height: 5
                radius: 2.5
                color: Qt.rgba(1, 1, 1, 0.6)
            }

            RowLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 8
                anchors.leftMargin: 22
                anchors.rightMargin: 22
                spacing: 18

                CircleAvatar {
                    implicitWidth: 90
                    implicitHeight: 90
                    source: sheet.ficha.foto || ""
                    fallbackText: sheet.ficha.iniciales || ""
                    fallbackColor: sheet.ficha.colorPosicion || FootballTheme.nightGreen
                    fallbackTextColor: "white"
                    borderColor: "white"
                    borderWidth: 3
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Rectangle {
                        visible: (sheet.ficha.dorsal || "").length > 0
                        implicitWidth: dorsal.implicitWidth + 16
                        implicitHeight: dorsal.implicitHeight + 6
                        radius: 8
                        color: FootballTheme.gold

                        Text {
                            id: dorsal
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: "Dorsal #" + (sheet.ficha.dorsal || "")
                            color: FootballTheme.nightGreen
                            font.pixelSize: 12
                            font.bold: true
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: sheet.ficha.nombre || ""
                        color: "white"
                        font.pixelSize: 20
                        font.bold: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: sheet.ficha.linea || ""
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                }
            }
        }

        RosterSection {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            title: "Ficha Técnica"
            icon: "sports_soccer"
            accent: FootballTheme.green700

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
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "cake"
                label: "Fecha Nacimiento"
                value: sheet.ficha.nacimiento || ""
            }
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "phone"
                label: "Teléfono Personal"
                value: sheet.ficha.telefonoTexto || ""
            }
            RosterContactButtons {
                objectName: "playerContact"
                Layout.fillWidth: true
                visible: (sheet.ficha.telefono || "").length > 0
                onWhatsApp: sheet.whatsAppRequested(sheet.ficha.telefono)
                onCall: sheet.callRequested(sheet.ficha.telefono)
            }
        }

        RosterSection {
            objectName: "emergencySection"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: sheet.ficha.tieneAcudiente === true
            title: "Contacto de Emergencia"
            icon: "family_restroom"
            accent: FootballTheme.oliveGreen

            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "person"
                label: "Nombre del Acudiente"
                value: sheet.ficha.nombreAcudiente || ""
                accent: FootballTheme.oliveGreen
            }
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "badge"
                label: "Documento"
                value: sheet.ficha.documentoAcudiente || ""
                accent: FootballTheme.oliveGreen
            }
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "email"
                label: "Correo Electrónico"
                value: sheet.ficha.correoAcudiente || ""
                accent: FootballTheme.oliveGreen
            }
            AlbumInfoRow {
                Layout.fillWidth: true
                icon: "phone"
                label: "Teléfono de Contacto"
                value: sheet.ficha.telefonoAcudienteTexto || ""
                accent: FootballTheme.oliveGreen
            }
            RosterContactButtons {
                objectName: "guardianContact"
                Layout.fillWidth: true
                visible: (sheet.ficha.telefonoAcudiente || "").length > 0
                onWhatsApp: sheet.whatsAppRequested(sheet.ficha.telefonoAcudiente)
                onCall: sheet.callRequested(sheet.ficha.telefonoAcudiente)
            }
        }

        Button {
            id: assign
            objectName: "assignButton"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 24
            onClicked: {
                const row = sheet.ficha.registro;
                sheet.close();
                sheet.assignRequested(row);
            }
            contentItem: Item {
                implicitHeight: assignRow.implicitHeight
                implicitWidth: assignRow.implicitWidth

                Row {
                    id: assignRow
                    anchors.centerIn: parent
                    spacing: 10

                    AppIcon {
                        name: "category"
                        size: 20
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "ASIGNAR CATEGORÍA"
                        color: "white"
                        font.pixelSize: 15
                        font.bold: true
                        font.letterSpacing: 0.8
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            background: Rectangle {
                implicitHeight: 54
                radius: 14
                color: assign.down ? "#1B3A1C" : FootballTheme.nightGreen
            }
        }
    }
}
