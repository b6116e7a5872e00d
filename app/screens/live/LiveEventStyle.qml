pragma Singleton

import QtQuick

// The look of each kind of match event: colour, label and banner emoji.
QtObject {
    readonly property var styles: ({
            "GOL": [FootballTheme.emerald, "¡GOOOL!", "⚽", "sports_soccer"],
            "PENAL": [FootballTheme.emerald, "PENAL", "🥅", "sports_score"],
            "TARJETA_AMARILLA": [FootballTheme.amber, "TARJETA AMARILLA", "🟨", "style"],
            "TARJETA_ROJA": [FootballTheme.rose, "TARJETA ROJA", "🟥", "style"],
            "INGRESO": [FootballTheme.emerald, "INGRESO AL CAMPO", "🔼", "arrow_upward"],
            "SALIDA": [FootballTheme.rose, "SUSTITUIDO", "🔽", "arrow_downward"],
            // One code point: the joined runner-and-sign sequence splits in two
            // where the emoji font lacks it.
            "TITULAR": [FootballTheme.vividBlue, "TITULAR", "🏃", "directions_run"],
            "LESION": [FootballTheme.rose, "ASISTENCIA MÉDICA", "🚑", "medical_services"],
            "FUERA_JUEGO": [FootballTheme.orange, "FUERA DE JUEGO", "🚩", "flag"],
            // Only the event sheet's option: a substitution is logged as its
            // two halves, SALIDA and INGRESO.
            "CAMBIO": [FootballTheme.vividBlue, "SUSTITUCIÓN", "🔄", "swap_horiz"]
        })
    readonly property var other: [FootballTheme.slate500, "FALTA", "", "sports"]

    function styleOf(kind) {
        return styles[kind] || other;
    }
    function colorOf(kind) {
        return styleOf(kind)[0];
    }
    function labelOf(kind) {
        return styleOf(kind)[1];
    }
    function emojiOf(kind) {
        return styleOf(kind)[2];
    }
    function iconOf(kind) {
        return styleOf(kind)[3];
    }
}
