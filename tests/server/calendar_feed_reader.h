#pragma once

// The calendar feed as a subscribed calendar reads it: a user's feed
// address, the feed fetched from it, and what the Debian iCalendar parser
// makes of it.
#include "support/demo_server.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fulvane::test {

// A new address for the user; the path below /fulvane_api/.
inline std::string feedPath(const DemoLogin& as) {
    auto& server = DemoServer::instance();
    const auto response =
        server.client().post("calendario_suscripcion.php", "{}", server.token(as));
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["ruta"];
}

inline HttpResponse fetchFeed(const std::string& path, const std::string& ifNoneMatch = {}) {
    auto& server = DemoServer::instance();
    HttpsConnection connection(server.process().port(), server.process().certFile());
    HttpRequest request{"GET", "/fulvane_api/" + path, "", ""};
    if (!ifNoneMatch.empty()) {
        request.headers.emplace_back("If-None-Match", ifNoneMatch);
    }
    return connection.send(request);
}

// What the Debian iCalendar parser reads: one "uid|sequence|start|status"
// line per event, the start as the UTC moment it names (however the feed
// wrote it).
inline std::string parsedFeed(const std::string& feed) {
    char name[] = "/tmp/fulvane-feed-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(name, std::ios::binary) << feed;
    const std::string command =
        std::string("/usr/bin/python3 -c \"import sys, icalendar, datetime\n"
                    "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                    "for e in cal.walk('VEVENT'):\n"
                    "    start = e.decoded('DTSTART').astimezone(datetime.timezone.utc)\n"
                    "    print('%s|%s|%s|%s' % (e['UID'], e['SEQUENCE'], "
                    "start.strftime('%Y-%m-%d %H:%M'), e['STATUS']))\" ") +
        name;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        EXPECT_EQ(pclose(pipe), 0) << "the parser refused the feed:\n" << feed;
    }
    std::remove(name);
    return output;
}

// The parser's line of one event, or "<absent>".
inline std::string feedLineOf(const std::string& output, long long codPar) {
    const std::string uid = "evento-" + std::to_string(codPar) + "@fulvane|";
    const auto at = output.find(uid);
    if (at == std::string::npos) {
        return "<absent>";
    }
    return output.substr(at, output.find('\n', at) - at);
}

} // namespace fulvane::test
