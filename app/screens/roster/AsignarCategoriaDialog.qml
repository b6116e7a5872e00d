import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Asignar Categoría": the club's categories in a drop-down; a tap outside
// does not close it. "Guardar" hands the choice back through saveRequested.
Popup {
    id: dialog

    property int codEqu
    property string codUsu
    property string nombre
    // The screenshots show fixtures instead of loading.
    property bool loadsCategories: true
    readonly property alias form: form

    signal saveRequested(string codUsu, string codCat)
    signal snackBar(string text, color color)

    // Opens for one player; the categories load afresh each time.
    function abrir(codUsuText, nombreJugador) {
        codUsu = codUsuText;
        nombre = nombreJugador;
        form.seleccion = "";
        open();
        if (loadsCategories)
            form.cargar();
    }

    AsignarCategoriaState {
        id: form
        objectName: "asignarCategoriaState"
        codEqu: dialog.codEqu
        onSnackBar: (text, color) => dialog.snackBar(text, color)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 340, 400)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 24

    Overlay.modal: Rectangle {
        color: FootballTheme.scrim
    }

    background: Rectangle {
        radius: 22
        color: "white"
    }

    contentItem: ColumnLayout {
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 64
            radius: 32
            color: FootballTheme.green50

            AppIcon {
                anchors.centerIn: parent
                name: "category"
                size: 32
                color: FootballTheme.green700
            }
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "Asignar Categoría"
            horizontalAlignment: Text.AlignHCenter
            color: FootballTheme.darkText
            font.pixelSize: 20
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: dialog.nombre.toUpperCase()
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: FootballTheme.green700
            font.pixelSize: 14
            font.bold: true
        }

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: form.cargando
            running: visible
            Material.accent: FootballTheme.green700
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: !form.cargando && form.categorias.length === 0
            text: "No hay categorías disponibles."
            horizontalAlignment: Text.AlignHCenter
            color: FootballTheme.blueGrey400
            font.pixelSize: 14
        }
        Text {
            textFormat: Text.PlainText
            visible: selector.visible
            text: "Selecciona una categoría"
            color: FootballTheme.green700
            font.pixelSize: 12
            font.bold: true
        }
        PlainComboBox {
            id: selector
            objectName: "categorySelector"
            Layout.fillWidth: true
            visible: !form.cargando && form.categorias.length > 0
            model: form.categorias
            textRole: "nombre"
            valueRole: "valor"
            currentIndex: indexOfValue(form.seleccion)
            displayText: currentIndex < 0 ? "Selecciona una categoría" : currentText
            onActivated: form.seleccion = currentValue
            Material.accent: FootballTheme.green700

            contentItem: RowLayout {
                spacing: 12

                AppIcon {
                    Layout.leftMargin: 12
                    visible: selector.currentIndex >= 0
                    name: visible ? form.categorias[selector.currentIndex].icono : "category"
                    size: 20
                    color: FootballTheme.green700
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.leftMargin: selector.currentIndex >= 0 ? 0 : 12
                    text: selector.displayText
                    color: selector.currentIndex >= 0 ? FootballTheme.darkText : FootballTheme.blueGrey400
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
            }
            background: Rectangle {
                implicitHeight: 48
                radius: 10
                color: "white"
                border.color: selector.activeFocus ? FootballTheme.green700 : FootballTheme.blueGrey100
                border.width: selector.activeFocus ? 2 : 1
            }

            delegate: ItemDelegate {
                required property var modelData
                required property int index

                width: selector.width
                highlighted: selector.highlightedIndex === index
                contentItem: RowLayout {
                    spacing: 12

                    AppIcon {
                        name: modelData.icono
                        size: 20
                        color: FootballTheme.green700
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.nombre
                        color: FootballTheme.darkText
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 12

            Button {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Cancelar"
                flat: true
                onClicked: dialog.close()
            }
            Button {
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Guardar"
                enabled: form.puedeGuardar
                highlighted: true
                Material.accent: FootballTheme.green700
                onClicked: {
                    const codCat = form.seleccion;
                    dialog.close();
                    dialog.saveRequested(dialog.codUsu, codCat);
                }
            }
        }
    }
}
