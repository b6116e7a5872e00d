import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "Estructura Base": the categories of the user's team as a searchable grid;
// a card opens the category's players, its small button adds a player.
AppPage {
    id: page

    required property userModel user
    // Off where the data are given instead of loaded (the screenshot tool).
    property bool loadOnOpen: true
    // Given by the dashboards; the screen does not read it.
    property bool flag: false

    title: "Estructura Base"

    CategoriesScreenState {
        id: screenState
        objectName: "categoriesState"
        user: page.user
        loadOnOpen: page.loadOnOpen

        onSnackBar: (text, color) => SnackBars.show(page, text, color, true)
        onLoadFinished: resultsFade.restart()
        onOpenScreen: (screen, args, fadeMs) => {
            const stack = page.StackView.view;
            if (!stack || typeof stack.openScreen !== "function")
                return;
            stack.openScreen(screen, args, {
                    "fadeMs": fadeMs,
                    "onReturned": result => screenState.screenReturned(screen, result)
                });
        }
    }


    header: TitleBar {
        color: FootballTheme.darkGreen
        rowSpacing: 0
        titleBold: true
        centred: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The search bar sits on the title's green.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 76
            color: FootballTheme.darkGreen

            Rectangle {
                anchors {
                    fill: parent
                    leftMargin: 16
                    rightMargin: 16
                    topMargin: 8
                    bottomMargin: 16
                }
                radius: 14
                color: "white"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 4
                    spacing: 8

                    AppIcon {
                        name: "search"
                        size: 22
                        color: FootballTheme.slate500
                    }
                    TextField {
                        id: searchField
                        objectName: "searchField"
                        Layout.fillWidth: true
                        placeholderText: "Buscar categoría o torneo..."
                        background: null
                        font.pixelSize: 15
                        text: screenState.searchText
                        onTextChanged: screenState.searchText = text
                    }
                    ToolButton {
                        objectName: "clearSearch"
                        visible: screenState.query.length > 0
                        onClicked: {
                            screenState.searchText = "";
                            searchField.focus = false;
                        }
                        contentItem: AppIcon {
                            name: "close"
                            size: 20
                            color: FootballTheme.slate500
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: screenState.loading
                running: visible
                Material.accent: FootballTheme.emerald
            }

            Item {
                id: results
                anchors.fill: parent
                visible: !screenState.loading && screenState.codEqu > 0

                NumberAnimation {
                    id: resultsFade
                    target: results
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 220
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
                }

                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    visible: screenState.cards.length === 0
                    text: "No se encontraron resultados."
                    color: FootballTheme.slate500
                    font.pixelSize: 15
                }

                GridView {
                    id: grid
                    objectName: "categoryGrid"

                    readonly property int gap: 16
                    // As many columns as keep every card at most 240 wide.
                    readonly property int columns: Math.max(1, Math.ceil((width - gap) / (240 + gap)))

                    anchors.fill: parent
                    anchors.leftMargin: gap
                    anchors.topMargin: gap
                    visible: screenState.cards.length > 0
                    clip: true
                    cellWidth: width / columns
                    cellHeight: 200 + gap
                    model: screenState.cards

                    delegate: Item {
                        id: cell

                        required property var modelData

                        width: grid.cellWidth
                        height: grid.cellHeight

                        CategoryCard {
                            objectName: "categoryCard"
                            width: parent.width - grid.gap
                            height: 200
                            nombre: cell.modelData.nombre
                            anio: cell.modelData.anio
                            competiciones: cell.modelData.competiciones
                            color: cell.modelData.color
                            icon: cell.modelData.icon
                            onOpenTapped: screenState._openJugadores(cell.modelData.row)
                            onAddPlayerTapped: screenState._navigateToAddPlayer(cell.modelData.row)
                            onAttendanceTapped: screenState._openAsistencia(cell.modelData.row)
                            onHistoryTapped: screenState._openHistorialAsistencia(cell.modelData.row)
                            onMinutesTapped: screenState._openMinutosTemporada(cell.modelData.row)
                        }
                    }
                }
            }
        }
    }
}
