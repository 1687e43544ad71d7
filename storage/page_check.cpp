#include "storage/page_check.h"

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "platform/runtime/background_task.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/sqlite_link.h"

namespace storage {

namespace {

// How long the check waits before it tries again a file another connection writes.
constexpr auto kRetryAfter = std::chrono::milliseconds(20);

// The pages of `file` that fail their check, read while a read of the file is held; none when the
// check is asked to stop first.
std::optional<std::vector<uint32_t>> FailingPagesOf(const CheckedFile &file, const std::stop_token &stop) {
    while (!stop.stop_requested()) {
        try {
            tables::Connection link(file.path, file.name, file.key, false);
            sqlite3_busy_timeout(link.Handle(), 0);
            link.Exec("BEGIN", file.name);
            try {
                tables::Statement head = link.Prepare("SELECT count(*) FROM sqlite_master", file.name);
                link.Step(head, file.name);
            } catch (const tables::ELockedFile &) {
                throw;
            } catch (const EDatabaseError &) {
                // Damage the engine meets in the file's schema: its pages are read all the same.
            }
            // The read held ends as `link` closes.
            return tables::FailingPages(tables::FilePages(link, file.name, file.key));
        } catch (const tables::ELockedFile &) {
            std::this_thread::sleep_for(kRetryAfter);
        } catch (const EDatabaseError &) {
            return std::vector<uint32_t>{};  // a file that does not open now is reported where it is used
        }
    }
    return std::nullopt;
}

std::function<void()> &Latch() {
    static std::function<void()> latch;
    return latch;
}

runtime::BackgroundTask<void> &Check() {
    static runtime::BackgroundTask<void> check;
    return check;
}

}  // namespace

std::string PageDamageToTell(const std::vector<CheckedFile> &files, std::stop_token stop) {
    std::string what, paths;
    size_t damaged = 0;
    bool stale = false;
    for (const CheckedFile &file : files) {
        const std::optional<std::vector<uint32_t>> pages = FailingPagesOf(file, stop);
        if (!pages) return {};
        if (pages->empty() && file.stopsSaves.empty()) continue;
        std::string numbers;
        for (const uint32_t page : *pages) numbers += (numbers.empty() ? "" : ", ") + std::to_string(page);
        std::string told = pages->empty()       ? std::string()
                           : pages->size() == 1 ? "strona " + numbers + " pliku tabeli jest uszkodzona"
                                                : "strony " + numbers + " pliku tabeli są uszkodzone";
        if (!file.stopsSaves.empty()) told += (told.empty() ? "" : ", a ") + file.stopsSaves;
        what += (what.empty() ? "" : "; ") + file.name + ": " + told;
        paths += (paths.empty() ? "" : ", ") + file.path;
        stale = stale || !file.stopsSaves.empty();
        ++damaged;
    }
    if (damaged == 0) return {};
    const bool one = damaged == 1;
    return what +
           ". Zlecenia, których strony są całe, można nadal wczytać, ale kopia zapasowa przeniesie to "
           "uszkodzenie" +
           (stale ? ", a nowego zlecenia nie można zapisać" : "") + ". Nic nie zostało zmienione. " +
           (one ? "Plik: " : "Pliki: ") + paths +
           (one ? ". Przywróć go z kopii zapasowej sprzed uszkodzenia."
                : ". Przywróć je z kopii zapasowej sprzed uszkodzenia.");
}

void StartPageCheck(std::vector<CheckedFile> files, std::function<void(const std::string &)> told) {
    Check() = runtime::BackgroundTask<void>();  // asks a check started before to stop and waits for it
    Check().Start([files = std::move(files), told = std::move(told), latch = Latch()](std::stop_token stop) {
        if (latch) latch();
        const std::string damage = PageDamageToTell(files, stop);
        if (!damage.empty()) told(damage);
    });
}

void SetPageCheckLatch(std::function<void()> latch) {
    Latch() = std::move(latch);
}

bool PageCheckRunning(std::chrono::milliseconds wait) {
    return Check().Running(wait);
}

}  // namespace storage
