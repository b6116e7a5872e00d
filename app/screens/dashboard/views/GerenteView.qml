import QtQuick
import QtQuick.Layouts
import Fulvane

// The club manager's home: finances, administration and sports tiles, and
// the technical operations. The back key asks before leaving the app.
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
    badge: "Dirección General Deportiva"
    decoration: Component {
        TacticalPainter {}
    }
    onAvatarTapped: profileRequested()

    // The back key (the page stack's): the dashboard stays unless the
    // manager ends the game.
    function confirmExit() {
        exitConfirmation.open();
    }
    function handleBack() {
        confirmExit();
        return true;
    }

    readonly property var management: [
        {
            "title": "Alta de Personal",
            "subtitle": "Registro de usuarios",
            "icon": "person_add",
            "color": FootballTheme.royalBlue,
            "screen": "RegisterScreen"
        },
        {
            "title": "Plantilla Activa",
            "subtitle": "Visualizar jugadores",
            "icon": "sports_soccer",
            "color": FootballTheme.emerald,
            "screen": "PlantillaActivaScreen"
        },
        {
            "title": "Nueva Categoría",
            "subtitle": "Añadir división",
            "icon": "category",
            "color": FootballTheme.rose,
            "screen": "RegisterCategoryScreen"
        },
        {
            "title": "Estructura Base",
            "subtitle": "Gestión de categorías",
            "icon": "account_tree",
            "color": FootballTheme.violet,
            "screen": "CategoriesScreen"
        },
        {
            "title": "Certámenes Activos",
            "subtitle": "Listado de torneos",
            "icon": "emoji_events",
            "color": FootballTheme.amber,
            "screen": "CompetitionsListScreen"
        },
        {
            "title": "Nuevo Certamen",
            "subtitle": "Alta de competición",
            "icon": "add_circle",
            "color": FootballTheme.darkAmber,
            "screen": "RegisterCompetitionScreen"
        }
    ]

    readonly property alias eliminaciones: eliminacionesRow.eliminaciones

    ExitConfirmation {
        id: exitConfirmation
        objectName: "exitConfirmation"
        message: "Estás a punto de abandonar el terreno de juego y cerrar la aplicación."
        // Not the page stack: a blur whose source holds the dialog's own
        // page crashed the window's teardown while the dialog was open.
        blurSource: view.content
    }

    DeletionRequestsRow {
        id: eliminacionesRow
        Layout.fillWidth: true
        dashboardPage: view
    }

    SectionHeader {
        Layout.fillWidth: true
        title: "Tesorería y Finanzas"
    }
    BigCtaCard {
        Layout.fillWidth: true
        title: "Balance Financiero General"
        subtitle: "Gestión de ingresos, nóminas y presupuestos"
        icon: "account_balance_wallet"
        firstColor: FootballTheme.slate900
        secondColor: FootballTheme.slate700
        onTapped: view.openScreen("FinanzasEquipoScreen", {
                "user": view.user
            })
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Gestión Administrativa y Deportiva"
    }
    Grid {
        id: managementGrid
        Layout.fillWidth: true
        columns: 2
        spacing: 12

        Repeater {
            model: view.management

            QuickActionCard {
                required property var modelData

                width: (managementGrid.width - managementGrid.spacing) / 2
                height: Math.max(width / 1.1, implicitHeight)
                title: modelData.title
                subtitle: modelData.subtitle
                icon: modelData.icon
                color: modelData.color
                onTapped: view.openScreen(modelData.screen, {
                        "user": view.user
                    })
            }
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Operaciones Técnicas"
    }
    LargeActionCard {
        Layout.fillWidth: true
        title: "Dirección Técnica"
        subtitle: "Gestión de formadores y cuerpo técnico"
        icon: "groups"
        color: FootballTheme.errorRed
        onTapped: view.openScreen("FormadoresScreen", {
                "codEqu": view.user.codEqu
            })
    }
    LargeActionCard {
        Layout.fillWidth: true
        title: "Infraestructura Física"
        subtitle: "Estado de sedes y asignación de canchas"
        icon: "stadium"
        color: FootballTheme.greyText
        onTapped: view.openScreen("InfrastructureScreen", {
                "user": view.user
            })
    }
}
