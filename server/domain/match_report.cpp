/*
 * Writes a short Spanish report of a match: heading, result sentence, then goals, cards, changes
 * and the top scorer. One pass over the log sorts entries into three lists and tallies our
 * scorers; the text is put together afterwards. The score comes from the match header and is not
 * recounted from the log. Each piece added after the heading ends with a line break, and the last
 * one is removed at the end.
 */
#include "domain/match_report.h"

#include <map>
#include <string_view>
#include <vector>

namespace fulvane::domain {

namespace {

// A missing player code and a code of 0 both mean the rival.
bool isOwnPlayer(const store::MatchLogEntry& entry) {
    return entry.codUsu && *entry.codUsu > 0;
}

std::string playerName(const store::MatchLogEntry& entry) {
    if (!entry.nomUsu.empty()) {
        return entry.nomUsu;
    }
    // An entry without a stored player name falls back to its description, then to a generic word.
    return entry.descripcion.empty() ? "Jugador" : entry.descripcion;
}

std::string minuteText(const store::MatchLogEntry& entry) {
    return std::to_string(entry.minuto) + "'";
}

// A penalty's result is written into its description as "(GOL)".
bool isScoredPenalty(const store::MatchLogEntry& entry) {
    return entry.tipo == "PENAL" && entry.descripcion.find("(GOL)") != std::string::npos;
}

std::string rivalName(const store::MatchHeader& match) {
    // The literal text "null" is treated like a missing name, so it never reaches the report.
    return match.nomRivalExt.empty() || match.nomRivalExt == "null" ? "Equipo Rival"
                                                                    : match.nomRivalExt;
}

// Whoever an entry names: one of ours, or the rival by the match's own name
// (the recording writes "Equipo Rival" for every rival event).
std::string whoOf(const store::MatchLogEntry& entry, const store::MatchHeader& match) {
    return isOwnPlayer(entry) ? playerName(entry) : rivalName(match);
}

std::string resultSentence(const store::MatchHeader& match) {
    const std::string us = match.nomEqu;
    const std::string them = rivalName(match);
    // Our goals stay first even in a defeat: 1 against 3 reads "por 1 a 3".
    const std::string score =
        std::to_string(match.marcadorLocal) + " a " + std::to_string(match.marcadorVis);
    if (match.marcadorLocal > match.marcadorVis) {
        return "Victoria de " + us + " por " + score + " ante " + them + ".";
    }
    if (match.marcadorLocal < match.marcadorVis) {
        return "Derrota de " + us + " por " + score + " ante " + them + ".";
    }
    // Both comparisons above failed, so the scores are equal and testing one side is enough to
    // find a goalless draw.
    if (match.marcadorLocal == 0) {
        return "Empate sin goles entre " + us + " y " + them + ".";
    }
    return "Empate a " + std::to_string(match.marcadorLocal) + " entre " + us + " y " + them + ".";
}

// "a, b y c".
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The last item is joined with " y " and earlier ones with a comma; a single item gets
            // no separator.
            text += i + 1 == items.size() ? " y " : ", ";
        }
        text += items[i];
    }
    return text;
}

// "Label: a, b y c."; nothing when the list is empty.
std::string listLine(std::string_view label, const std::vector<std::string>& items) {
    if (items.empty()) {
        return {};
    }
    return std::string(label) + ": " + joined(items) + ".\n";
}

std::string goalsText(int goals) {
    return std::to_string(goals) + (goals == 1 ? " gol" : " goles");
}

} // namespace

std::string matchReport(const store::MatchHeader& match,
                        const std::vector<store::MatchLogEntry>& log) {
    std::string report = "⚽ " + match.nomEqu + " " + std::to_string(match.marcadorLocal) + " - " +
                         std::to_string(match.marcadorVis) + " " + rivalName(match);
    if (!match.nomCat.empty()) {
        report += " (" + match.nomCat + ")";
    }
    report += "\n" + resultSentence(match) + "\n";

    std::vector<std::string> goals;
    std::vector<std::string> cards;
    std::vector<std::string> changes;
    // Goals per scorer of ours, in the order they first scored. The standout
    // is the one scorer with the most goals; a shared top names no standout.
    std::map<store::Id, int> goalsByPlayer;
    std::vector<const store::MatchLogEntry*> scorers;

    for (std::size_t i = 0; i < log.size(); ++i) {
        const auto& entry = log[i];
        // A penalty without the scored mark matches no branch of this chain and leaves no trace in
        // the report, like any other kind not named here.
        if (entry.tipo == "GOL" || isScoredPenalty(entry)) {
            if (!isOwnPlayer(entry)) {
                goals.push_back(minuteText(entry) + " " + rivalName(match));
                // Rival goals are listed but skip the tally below, which needs a player code.
                continue;
            }
            goals.push_back(minuteText(entry) + " " + playerName(entry) +
                            (entry.tipo == "PENAL" ? " (penal)" : ""));
            // operator[] starts a new player at 0, so a result of 1 marks the first goal and adds
            // the player to scorers once. The map orders by code, so the separate list is what
            // keeps the scoring order. Its pointers stay valid because log is not changed.
            if (++goalsByPlayer[*entry.codUsu] == 1) {
                scorers.push_back(&entry);
            }
        } else if (entry.tipo == "TARJETA_AMARILLA" || entry.tipo == "TARJETA_ROJA") {
            cards.push_back(std::string(entry.tipo == "TARJETA_ROJA" ? "roja" : "amarilla") +
                            " para " + whoOf(entry, match) + " (" + minuteText(entry) + ")");
        } else if (entry.tipo == "SALIDA") {
            // The recording sends each change as its two halves, off then on.
            const bool paired = i + 1 < log.size() && log[i + 1].tipo == "INGRESO";
            if (paired) {
                // An exit of Ana at 60 directly followed by an entry of Eva gives "60' entra Eva
                // por Ana", with the minute of the exit.
                changes.push_back(minuteText(entry) + " entra " + playerName(log[i + 1]) + " por " +
                                  playerName(entry));
                // Skips the entry half just used; otherwise it would be listed again as a change
                // of its own.
                ++i;
            } else {
                changes.push_back(minuteText(entry) + " sale " + playerName(entry));
            }
        } else if (entry.tipo == "INGRESO") {
            // Reached only by an entry that does not directly follow an exit, so nobody is named
            // as replaced.
            changes.push_back(minuteText(entry) + " entra " + playerName(entry));
        }
    }

    report += listLine("Goles", goals);
    report += listLine("Tarjetas", cards);
    report += listLine("Cambios", changes);
    int most = 0;
    std::vector<std::string> top;
    // A higher count restarts the list and an equal one joins it. With A on 1, B on 2 and C on 2,
    // top goes from A to B to B and C, which gives "Sin figura única: B y C marcaron 2 goles cada
    // uno."
    for (const auto* scorer : scorers) {
        const int scored = goalsByPlayer[*scorer->codUsu];
        if (scored > most) {
            most = scored;
            top.clear();
        }
        if (scored == most) {
            top.push_back(playerName(*scorer));
        }
    }
    if (top.size() == 1) {
        report += "Figura: " + top.front() + ", con " + goalsText(most) + ".\n";
    } else if (top.size() > 1) {
        report += "Sin figura única: " + joined(top) + " marcaron " + goalsText(most) +
                  " cada uno.\n";
    }
    // Tests the lists rather than the score, so a match with goals in its header but none of these
    // entries in its log also gets this line.
    if (goals.empty() && cards.empty() && changes.empty()) {
        report += "Sin incidencias registradas.\n";
    }
    report.pop_back(); // the last line's break
    return report;
}

} // namespace fulvane::domain
