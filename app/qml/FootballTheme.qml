pragma Singleton

import QtQuick

// Every colour that more than one place of the app uses, named once, and
// the card shadow that screens share. A colour that only one spot uses stays
// where it is used. The C++ states that hand colours to views take theirs
// from app/qml/football_theme.h, which mirrors these values.
QtObject {
    // The club's own colours.
    readonly property color deepPurple: "#673AB7"
    readonly property color successGreen: "#00C853"
    readonly property color clubGreen: "#1B5E20"
    readonly property color darkGreen: "#0D2B0E"
    readonly property color nightGreen: "#0A1F0B"
    readonly property color emerald: "#10B981"
    readonly property color errorRed: "#EF4444"
    readonly property color rose: "#E11D48"
    readonly property color darkText: "#1A1C1E"
    readonly property color greyText: "#607D8B"
    readonly property color pageBackground: "#F5F7FA"

    // Slate, from the darkest ink to the palest panel.
    readonly property color slate900: "#0F172A"
    readonly property color slate800: "#1E293B"
    readonly property color slate700: "#334155"
    readonly property color slate600: "#475569"
    readonly property color slate500: "#64748B"
    readonly property color slate400: "#94A3B8"
    readonly property color slate300: "#CBD5E1"
    readonly property color slate200: "#E2E8F0"
    readonly property color slate100: "#F1F5F9"
    readonly property color slate50: "#F8FAFC"

    // Greys.
    readonly property color charcoal: "#1E2A33"
    // The snack bar's own dark grey.
    readonly property color snackGrey: "#323232"
    readonly property color grey500: "#9E9E9E"
    readonly property color grey400: "#BDBDBD"
    readonly property color grey300: "#E0E0E0"
    readonly property color coolGrey: "#9CA3AF"
    // The thin line under a light bar or between rows.
    readonly property color hairline: "#E5E7EB"
    readonly property color blueGrey400: "#78909C"
    readonly property color blueGrey100: "#CFD8DC"
    readonly property color steelGrey: "#9AA5AE"
    readonly property color dustyBlue: "#7C8AA0"
    readonly property color mistGrey: "#E0E4EA"
    readonly property color cloudGrey: "#E3E8EF"
    readonly property color paleGrey: "#F4F6F9"
    readonly property color snowBlue: "#F7F9FC"
    readonly property color snowGrey: "#F7F9FA"

    // Blues.
    readonly property color vividBlue: "#0B63F6"
    readonly property color royalBlue: "#2563EB"
    readonly property color blue: "#3B82F6"
    readonly property color oceanBlue: "#0284C7"
    readonly property color skyBlue: "#38BDF8"
    readonly property color paleBlue: "#DBEAFE"
    readonly property color mistBlue: "#DCE8FF"
    readonly property color iceBlue: "#EEF4FF"

    // Greens and teals.
    readonly property color brightGreen: "#00B140"
    readonly property color grassGreen: "#16A34A"
    readonly property color green700: "#388E3C"
    readonly property color green800: "#2E7D32"
    readonly property color green50: "#E8F5E9"
    readonly property color oliveGreen: "#689F38"
    readonly property color pitchGreen: "#1B7A3D"
    readonly property color chatGreen: "#25D366"
    readonly property color mint: "#ECFDF5"
    readonly property color paleMint: "#D1FAE5"
    readonly property color lightMint: "#A7F3D0"
    readonly property color paleGreen: "#E8F7EE"
    readonly property color teal: "#14B8A6"
    readonly property color seaTeal: "#0EA5A4"
    readonly property color darkTeal: "#0D9488"

    // Reds.
    readonly property color red600: "#E53935"
    readonly property color red700: "#D32F2F"
    readonly property color red800: "#C62828"
    readonly property color redAccent: "#FF5252"
    readonly property color paleRed: "#FEE2E2"
    readonly property color paleRose: "#FFE4E6"

    // Ambers and oranges.
    readonly property color amber: "#F59E0B"
    readonly property color darkAmber: "#D97706"
    readonly property color burntAmber: "#B45309"
    readonly property color brown: "#92400E"
    readonly property color ochre: "#8A5300"
    readonly property color gold: "#F4B942"
    readonly property color amber700: "#FFA000"
    readonly property color orange: "#FF9800"
    readonly property color paleAmber: "#FEF3C7"

    readonly property color violet: "#8B5CF6"

    // The dim behind a modal sheet or dialog.
    readonly property color scrim: Qt.rgba(0, 0, 0, 0.45)

    // One shadow: black at 6 %, 8 px down, none to the side, blur radius 15.
    readonly property var softShadow: [{
            "color": Qt.rgba(0, 0, 0, 0.06),
            "offsetX": 0,
            "offsetY": 8,
            "blurRadius": 15
        }]
}
