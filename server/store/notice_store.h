#pragma once

#include "store/club_structure_records.h"
#include "store/database.h"
#include "store/event_notice_records.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fulvane::store {

// Family notices and the platform's announcement banners.
class NoticeStore : public DomainStore {
public:
    explicit NoticeStore(Database& database) : DomainStore(database) {}

    // The requests waiting for the club's notices (on every instance, on
    // PostgreSQL) are woken once the transaction that stores it commits.
    Id createFamilyNotice(const NewFamilyNotice& notice);

    // Active guardians of the category's players (none: of the whole club).
    std::int64_t countNoticeRecipients(Id codEqu, std::optional<Id> codCat);

    // The notices a guardian of the club receives with an id above `afterId`,
    // at most `limit`, taken from the newest or from the oldest.
    std::vector<FamilyNotice> listGuardianNotices(Id guardian, Id codEqu, Id afterId, int limit,
                                                  NoticeOrder order);

    Id createAnnouncement(const NewAnnouncement& announcement);

    // Platform announcements for `codRol` that expire after `now` (or never),
    // newest first.
    std::vector<Announcement> listActiveAnnouncements(Id codRol, std::string_view now);
};

} // namespace fulvane::store
