import QtQuick
import QtQuick.Layouts
import Fulvane

// The global administrator's home: fixed metrics, the system export, the
// operations grid and the module tiles.
DashboardPage {
    id: view

    required property userModel user
    required property string displayName
    // photoUrl is the page's own property, given by the home shell.

    signal profileRequested

    dashboard: DashboardState {
        objectName: "dashboardState"
        codRol: view.user.codRol
    }
    title: displayName
    badge: "Super Administrador Global"
    decoration: Component {
        PitchPainter {}
    }
    onAvatarTapped: profileRequested()

    // The server lists every club's deletion requests to the administrator.
    readonly property alias eliminaciones: eliminacionesRow.eliminaciones

    readonly property var operations: [
        {
            "title": "Nuevo Usuario",
            "subtitle": "Alta desde cero",
            "icon": "admin_panel_settings",
            "color": "#448AFF",
            "screen": "RegisterScreen"
        },
        {
            "title": "Nuevo Equipo",
            "subtitle": "Crear club base",
            "icon": "stadium",
            "color": "#9C27B0",
            "screen": "RegisterTeamScreen"
        },
        {
            "title": "Nueva Categoría",
            "subtitle": "Estructura global",
            "icon": "account_tree",
            "color": "#009688",
            "screen": "RegisterCategoryScreen"
        },
        {
            "title": "Directorio",
            "subtitle": "Todos los equipos",
            "icon": "shield",
            "color": FootballTheme.orange,
            "screen": "TeamsListScreen"
        },
        {
            "title": "Anuncio Global",
            "subtitle": "Avisos del sistema",
            "icon": "campaign",
            "color": FootballTheme.errorRed,
            "screen": "CrearAnuncioGlobalScreen"
        }
    ]

    readonly property var modules: [
        {
            "titulo": "Estructura de Categorías",
            "subtitle": "Gestiona divisiones, torneos y edades",
            "icon": "schema",
            "screen": "CategoriesScreen"
        },
        {
            "titulo": "Base de Datos de Usuarios",
            "subtitle": "Monitoreo de entrenadores, jugadores y delegados",
            "icon": "people",
            "screen": "RegisterScreen"
        },
        {
            "titulo": "Control Integral de Equipos",
            "subtitle": "Revisar plantillas, estadísticas y bloqueos",
            "icon": "sports_soccer",
            "screen": "TeamsListScreen"
        }
    ]

    // The screens that take the user record are given it; the team lists
    // and the team form take nothing.
    function open(screen) {
        const withoutArguments = ["RegisterTeamScreen", "TeamsListScreen"];
        const args = withoutArguments.includes(screen) ? {} : {
            "user": view.user
        };
        // The feed reloads however the announcement form closes: a new
        // announcement for this role shows at once.
        const onClosed = screen === "CrearAnuncioGlobalScreen" ? () => view.dashboard.reloadSilently() : null;
        view.openScreen(screen, args, onClosed);
    }

    SectionHeader {
        Layout.fillWidth: true
        title: "Métricas Globales del Sistema"
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        MetricCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: "124"
            label: "Equipos"
            color: FootballTheme.clubGreen
        }
        MetricCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: "850"
            label: "Usuarios"
            color: "#2196F3"
        }
        MetricCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: "15"
            label: "Categorías"
            color: FootballTheme.orange
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Auditoría y Respaldos"
    }
    DeletionRequestsRow {
        id: eliminacionesRow
        Layout.fillWidth: true
        dashboardPage: view
    }

    BigCtaCard {
        Layout.fillWidth: true
        title: "Exportar Datos del Sistema"
        subtitle: "Descarga el backup completo de equipos y eventos"
        icon: "cloud_download"
        firstColor: FootballTheme.clubGreen
        secondColor: FootballTheme.green800
        onTapped: view.openScreen("DescargarEventosScreen", {
                "codEqu": view.user.codEqu
            })
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Centro de Operaciones"
    }
    Grid {
        id: operationsGrid
        Layout.fillWidth: true
        columns: 2
        spacing: 12

        Repeater {
            model: view.operations

            QuickActionCard {
                required property var modelData

                width: (operationsGrid.width - operationsGrid.spacing) / 2
                height: Math.max(width / 1.4, implicitHeight)
                title: modelData.title
                subtitle: modelData.subtitle
                icon: modelData.icon
                color: modelData.color
                onTapped: view.open(modelData.screen)
            }
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Monitoreo de Módulos"
    }
    Repeater {
        model: view.modules

        EventTile {
            required property var modelData

            Layout.fillWidth: true
            titulo: modelData.titulo
            subtitle: modelData.subtitle
            icon: modelData.icon
            onTapped: view.open(modelData.screen)
        }
    }
}
