pragma Singleton

import QtQuick

// The look of each kind of match event: colour, label and banner emoji.
QtObject {
    readonly property var styles: ({
            "GOL": ["#10B981", "¡GOOOL!", "⚽", "sports_soccer"],
            "PENAL": ["#10B981", "PENAL", "🥅", "sports_score"],
            "TARJETA_AMARILLA": ["#F59E0B", "TARJETA AMARILLA", "🟨", "style"],
            "TARJETA_ROJA": ["#E11D48", "TARJETA ROJA", "🟥", "style"],
            "INGRESO": ["#10B981", "INGRESO AL CAMPO", "🔼", "arrow_upward"],
            "SALIDA": ["#E11D48", "SUSTITUIDO", "🔽", "arrow_downward"],
            // One code point: the joined runner-and-sign sequence splits in two
            // where the emoji font lacks it.
            "TITULAR": ["#0B63F6", "TITULAR", "🏃", "directions_run"],
            "LESION": ["#E11D48", "ASISTENCIA MÉDICA", "🚑", "medical_services"],
            "FUERA_JUEGO": ["#FF9800", "FUERA DE JUEGO", "🚩", "flag"],
            // Only the event sheet's option: a substitution is logged as its
            // two halves, SALIDA and INGRESO.
            "CAMBIO": ["#0B63F6", "SUSTITUCIÓN", "🔄", "swap_horiz"]
        })
    readonly property var other: ["#64748B", "FALTA", "", "sports"]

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
