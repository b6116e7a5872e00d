/*
 * Builds JSON answers for one player's 2026 season: attendance by month, match-by-match progress,
 * and results grouped by competition. Values come from modulo arithmetic on a month, week or match
 * index, with no clock, random source or stored state, so equal arguments give equal bytes.
 * progreso and palmares derive match ids, dates, rivals and goals from the same index with the
 * same formulas, so calls with one match count describe the same matches and agree on total goals.
 */
#include "shots/panel_season.h"

#include <QDate>
#include <cmath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace PanelSeason {

namespace {

const char* const kRivales[] = {"Halcones FC", "Deportivo Norte", "Atlético Sur", "Club Andino",
                                "Real Pradera", "Leones del Valle"};

// Matches fall every 14 days from 7 February; index 19 lands on 31 October. Index 20 wraps to the
// start plus one day, 8 February, so dates stay distinct up to index 279 but stop ascending after
// the first 20.
QDate matchDay(int i) {
    return QDate(2026, 2, 7).addDays(i * 14 % 280 + i / 20);
}

// Every fifth match gives 0 minutes; the others range from 30 to 60. Indexes 0 to 4 give 30, 37,
// 44, 51 and 0.
int minutesOf(int i) {
    return i % 5 == 4 ? 0 : 30 + (i * 7) % 31;
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// The argument is ignored: the answer always has ten months of four days.
QByteArray asistencia(int) {
    QJsonArray months;
    int present = 0, absent = 0, excused = 0;
    for (int month = 2; month <= 11; ++month) {
        QJsonArray days;
        int p = 0, a = 0, e = 0;
        for (int week = 0; week < 4; ++week) {
            const QDate day(2026, month, 3 + week * 7);
            const int n = month * 4 + week;
            // n runs from 8 to 47 without gaps, giving 5 excused days (3), 5 absences (2) and 30
            // present (1). The test for 9 comes first, but no n in this range is divisible by
            // both.
            const int estado = n % 9 == 0 ? 3 : n % 7 == 0 ? 2 : 1;
            (estado == 1 ? p : estado == 2 ? a : e)++;
            days.append(QJsonObject{{"fecha", day.toString(Qt::ISODate)},
                                    {"estado", estado},
                                    {"excusa", estado == 3 ? "Cita médica" : ""},
                                    {"nomCat", "Sub 12"}});
        }
        present += p;
        absent += a;
        excused += e;
        // Excused days count in total but not in porcentaje, which is rounded to one decimal.
        // March has 3 present and 1 absent, so 75; the season has 30 against 5, so 85.7. No month
        // lacks a present day, so the divisor is never zero.
        months.append(QJsonObject{{"mes", QDate(2026, month, 1).toString("yyyy-MM")},
                                  {"presente", p},
                                  {"ausente", a},
                                  {"excusado", e},
                                  {"total", p + a + e},
                                  {"porcentaje", std::round(1000.0 * p / (p + a)) / 10},
                                  {"dias", days}});
    }
    return compact({{"ok", true},
                    {"anio", 2026},
                    {"resumen", QJsonObject{{"presente", present},
                                            {"ausente", absent},
                                            {"excusado", excused},
                                            {"total", present + absent + excused},
                                            {"porcentaje",
                                             std::round(1000.0 * present / (present + absent)) / 10}}},
                    {"meses", months}});
}

QByteArray progreso(int matches) {
    QJsonArray rows;
    int minutes = 0, goals = 0, starts = 0;
    for (int i = 0; i < matches; ++i) {
        const int played = minutesOf(i);
        // palmares repeats this expression; change both or their goal totals part ways. For five
        // matches the sums are 162 minutes, 3 goals and 1 start.
        const int scored = i % 4 == 1 ? 1 : i % 9 == 2 ? 2 : 0;
        const bool started = played >= 45;
        minutes += played;
        goals += scored;
        starts += started ? 1 : 0;
        rows.append(QJsonObject{{"codPar", 500 + i},
                                {"fecPar", matchDay(i).toString(Qt::ISODate) + " 09:00:00"},
                                {"nomRivalExt", kRivales[i % 6]},
                                {"nomCat", "Sub 12"},
                                {"minutos", played},
                                {"promedioCategoria", 38.0 + (i * 3) % 12 + 0.5},
                                {"titular", started},
                                {"goles", scored}});
    }
    return compact({{"ok", true},   {"convocatorias", matches}, {"titular", starts},
                    {"minutos", minutes}, {"goles", goals},      {"penales", matches / 10},
                    {"amarillas", matches / 7}, {"rojas", 0},    {"lesiones", matches > 0 ? 1 : 0},
                    {"partidos", rows}});
}

QByteArray palmares(int matches) {
    QJsonArray league, friendlies;
    int goals = 0;
    int record[2][3] = {};
    int leagueGoals = 0, friendlyGoals = 0;
    for (int i = 0; i < matches; ++i) {
        // The scores repeat every four matches: 0-2, 1-1, 2-0, 3-3, that is loss, draw, win, draw.
        const int local = (i * 5) % 4;
        const int visitor = (i * 7 + 2) % 4;
        const int scored = i % 4 == 1 ? 1 : i % 9 == 2 ? 2 : 0;
        const int kind = local > visitor ? 0 : local == visitor ? 1 : 2;
        const bool isFriendly = i % 5 == 3;
        // The bool picks the row, 0 for league and 1 for friendlies; kind picks wins, draws or
        // losses.
        record[isFriendly][kind]++;
        goals += scored;
        (isFriendly ? friendlyGoals : leagueGoals) += scored;
        (isFriendly ? friendlies : league)
            .append(QJsonObject{{"codPar", 500 + i},
                                {"fecPar", matchDay(i).toString(Qt::ISODate) + " 09:00:00"},
                                {"nomCat", "Sub 12"},
                                {"nomEqu", "Los Pumas"},
                                {"nomRivalExt", kRivales[i % 6]},
                                {"marcadorLocal", local},
                                {"marcadorVis", visitor},
                                {"resultado", kind == 0 ? "G" : kind == 1 ? "E" : "P"},
                                {"goles", scored}});
    }
    // A group without matches is left out. The first friendly is index 3, so up to three matches
    // give only the league, and zero gives an empty array.
    QJsonArray competitions;
    if (!league.isEmpty())
        competitions.append(QJsonObject{{"codCom", 7}, {"nomCom", "Liga Infantil 2026"},
                                        {"ganados", record[0][0]}, {"empatados", record[0][1]},
                                        {"perdidos", record[0][2]}, {"goles", leagueGoals},
                                        {"partidos", league}});
    if (!friendlies.isEmpty())
        competitions.append(QJsonObject{{"codCom", QJsonValue::Null}, {"nomCom", "Amistosos"},
                                        {"ganados", record[1][0]}, {"empatados", record[1][1]},
                                        {"perdidos", record[1][2]}, {"goles", friendlyGoals},
                                        {"partidos", friendlies}});
    return compact({{"ok", true}, {"goles", goals}, {"competiciones", competitions}});
}

} // namespace PanelSeason
