import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The coach's home: the club's matches being played now (refreshed every
// 15 seconds, entering a match's recording from its card) over the grid of
// daily tools.
DashboardPage {
    id: view

    required property userModel user
    required property string displayName

    signal profileRequested

    dashboard: DashboardState {
        objectName: "dashboardState"
        codRol: view.user.codRol
        // The pull also reloads the board, with its spinner.
        onReloadingChanged: {
            if (reloading)
                live.reload();
        }
    }
    title: displayName
    badge: "Formador Deportivo"
    decoration: Component {
        PitchPainter {}
    }
    onAvatarTapped: profileRequested()

    LiveMatchesState {
        id: live
        objectName: "liveMatchesState"
        user: view.user
        intervalMs: 15000
    }
    // Fixtures (screenshots) fill the state themselves.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            live.start();
    }
    Component.onDestruction: live.stop()

    // Opens a screen; when it closes, the board reloads without a spinner.
    function openThenReload(screen, args) {
        const stack = pageStack();
        if (!stack)
            return null;
        return stack.openScreen(screen, args, {
                "onReturned": () => live.reloadSilently()
            });
    }

    function openLiveMatch(partido) {
        return openThenReload("JuegoEnVivoScreen", {
                "user": view.user,
                "codCategoria": partido.codCategoria,
                "codUsuCronista": partido.codUsuCronista,
                "jugadores": []
            });
    }

    readonly property var tools: [
        {
            "title": "Solicitudes",
            "subtitle": "Aprobar accesos",
            "icon": "how_to_reg",
            "color": "#6366F1",
            "screen": "SolicitudesView",
            "args": {
                "rolSolicitante": view.user.codRol,
                "codEqu": String(view.user.codEqu)
            }
        },
        {
            "title": "Asistencia",
            "subtitle": "Ver historial",
            "icon": "assignment_turned_in",
            "color": "#059669",
            "screen": "HistorialAsistenciaScreen",
            "args": {
                "codEqu": view.user.codEqu,
                "categorias": view.user.categorias,
                "nomEquipo": view.user.nomEqu
            }
        },
        {
            "title": "Futuros eventos",
            "subtitle": "Ver calendario",
            "icon": "event_note",
            "color": FootballTheme.darkAmber,
            "screen": "FuturosEventosScreen",
            "args": {
                "rolCodigo": view.user.codRol,
                "equipos": [view.user.codEqu],
                "categorias": view.user.categorias
            }
        },
        {
            "title": "Juego en Vivo",
            "subtitle": "Métricas en tiempo real",
            "icon": "sensors",
            "color": FootballTheme.rose,
            "screen": "PartidosEnVivoScreen",
            "args": {
                "user": view.user
            },
            "reloads": true
        },
        {
            "title": "Plantilla Activa",
            "subtitle": "Jugadores listos",
            "icon": "checklist",
            "color": FootballTheme.oceanBlue,
            "screen": "PlantillaActivaScreen",
            "args": {
                "user": view.user
            }
        },
        {
            "title": "Categorías",
            "subtitle": "Gestionar grupos",
            "icon": "category",
            "color": "#C026D3",
            "screen": "CategoriesScreen",
            "args": {
                "user": view.user
            }
        }
    ]

    SectionHeader {
        Layout.fillWidth: true
        title: "Partidos en Vivo Ahora 📡"
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 145

        BusyIndicator {
            objectName: "liveSpinner"
            anchors.centerIn: parent
            running: live.cargando
            visible: running
            Material.accent: FootballTheme.rose
        }
        Rectangle {
            objectName: "noLiveMatches"
            anchors.fill: parent
            visible: !live.cargando && live.partidos.length === 0
            radius: 18
            color: "white"
            border.color: FootballTheme.slate200
            RowLayout {
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 12
                AppIcon {
                    name: "sports_soccer"
                    color: FootballTheme.slate400
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "No hay ningún partido jugándose en este momento."
                    color: FootballTheme.greyText
                }
            }
        }
        LiveMatchStrip {
            objectName: "liveStrip"
            anchors.fill: parent
            visible: !live.cargando && live.partidos.length > 0
            partidos: live.partidos
            dark: true
            cardShare: 0.82
            onCardTapped: partido => view.openLiveMatch(partido)
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Gestión Rápida"
    }
    Grid {
        id: toolsGrid
        Layout.fillWidth: true
        columns: 2
        spacing: 12

        Repeater {
            model: view.tools

            QuickActionCard {
                required property var modelData

                width: (toolsGrid.width - toolsGrid.spacing) / 2
                height: Math.max(width / 1.4, implicitHeight)
                title: modelData.title
                subtitle: modelData.subtitle
                icon: modelData.icon
                color: modelData.color
                onTapped: {
                    if (modelData.reloads)
                        view.openThenReload(modelData.screen, modelData.args);
                    else
                        view.openScreen(modelData.screen, modelData.args);
                }
            }
        }
    }
}
