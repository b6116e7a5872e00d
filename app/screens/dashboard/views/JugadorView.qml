import QtQuick
import QtQuick.Layouts
import Fulvane

// The player's home: his personal tiles. The back key asks before
// leaving the app.
DashboardPage {
    id: view

    required property userModel user
    required property string displayName

    signal profileRequested

    dashboard: DashboardState {
        objectName: "dashboardState"
        codRol: view.user.codRol
    }
    title: displayName
    badge: view.user.nomPos.length > 0 ? "Jugador - " + view.user.nomPos : "Jugador Pro"
    decoration: Component {
        GoalPainter {}
    }
    onAvatarTapped: profileRequested()

    function confirmExit() {
        exitConfirmation.open();
    }
    function handleBack() {
        confirmExit();
        return true;
    }

    readonly property var tiles: [
        {
            "title": "Mis Obligaciones",
            "subtitle": "Cuotas y pagos",
            "icon": "account_balance_wallet",
            "color": "#EAB308",
            "screen": "VistaTemporal",
            "args": {
                "title": "Mis Obligaciones"
            }
        },
        {
            "title": "Convocatorias",
            "subtitle": "Listas de llamados",
            "icon": "badge",
            "color": "#0EA5E9",
            "screen": "ConvocatoriasView",
            "args": {
                "codUsu": view.user.codUsu
            }
        },
        {
            "title": "Mi Calendario",
            "subtitle": "Ir al calendario",
            "icon": "calendar_month",
            "color": FootballTheme.violet,
            "screen": "EventosCalendarioPage",
            "args": {
                "codUsu": view.user.codUsu,
                "codEqu": view.user.codEqu,
                "rolCodigo": view.user.codRol
            }
        },
        {
            "title": "Mis Estadísticas",
            "subtitle": "Goles y rendimiento",
            "icon": "bar_chart",
            "color": FootballTheme.emerald,
            "screen": "ProgresoJugadorScreen",
            "args": {
                "user": view.user
            }
        },
        {
            "title": "Mi Ficha Médica",
            "subtitle": "Salud y contacto",
            "icon": "medical_services",
            "color": FootballTheme.errorRed,
            "screen": "FichaMedicaScreen",
            "args": {
                "user": view.user
            }
        }
    ]

    ExitConfirmation {
        id: exitConfirmation
        objectName: "exitConfirmation"
        message: "Estás a punto de abandonar el terreno de juego."
        blurSource: view.content
    }

    SectionHeader {
        Layout.fillWidth: true
        title: "MI ESPACIO"
    }
    Grid {
        id: tileGrid
        Layout.fillWidth: true
        columns: 2
        spacing: 12

        Repeater {
            model: view.tiles

            GridActionCard {
                required property var modelData

                width: (tileGrid.width - tileGrid.spacing) / 2
                height: width
                title: modelData.title
                subtitle: modelData.subtitle
                icon: modelData.icon
                color: modelData.color
                onTapped: view.openScreen(modelData.screen, modelData.args)
            }
        }
    }
}
