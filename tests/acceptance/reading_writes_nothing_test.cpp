// Reading writes nothing: a start, the saved jobs' list, a search, a load by a click, a look at the
// pages, a reprint and a print cancelled leave every file of the folder as it was, byte for byte, and
// need no room on the disk; the next start offers the station's texts, not a loaded job's.
#include <QDir>
#include <QFile>
#include <map>

#include "tests/acceptance/station_day.h"
#include "tests/support/full_disk.h"

namespace {

class ReadingWritesNothing : public StationDay {
protected:
    // Every file of the program's folder, by name.
    static std::map<QString, QByteArray> Folder() {
        std::map<QString, QByteArray> bytes;
        for (const QString &name : QDir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            bytes[name] = file.readAll();
        }
        return bytes;
    }
    // The files `after` adds, drops or holds otherwise than `before`.
    static std::string Changed(const std::map<QString, QByteArray> &before,
                               const std::map<QString, QByteArray> &after) {
        std::string changed;
        for (const auto &[name, bytes] : after) {
            const auto was = before.find(name);
            if (was == before.end())
                changed += " " + name.toStdString() + " (made)";
            else if (was->second != bytes && name.endsWith(".txt"))
                changed += " " + name.toStdString() + " (\"" + was->second.toStdString() + "\" -> \"" +
                           bytes.toStdString() + "\")";
            else if (was->second != bytes)
                changed += " " + name.toStdString();
        }
        for (const auto &[name, bytes] : before)
            if (after.find(name) == after.end()) changed += " " + name.toStdString() + " (gone)";
        return changed;
    }

    void TypeOver(TControl *field, const QString &text) {
        Click(field);
        Type(field, text);
    }
    // The texts the folder remembers, typed on the seals page, each ending in `tag`: the extra
    // device, the first seal's name and count, the check period, the protocol's date and the place.
    void TypeRememberedTexts(const QString &tag, const QString &day, const QString &protocolDate) {
        TForm1 &w = *form;
        Click(w.Panel161);  // Poz.
        TypeOver(w.ExtraDeviceEdits[0], "urządzenie " + tag);
        TypeOver(w.MarkNameEdits[0], "plomba " + tag);
        TypeOver(w.MarkCountEdits[0], tag.right(1));
        TypeOver(w.Edit483, "2025-01-" + day);
        TypeOver(w.Edit484, "2026-01-" + day);
        TypeOver(w.Edit485, protocolDate);
        TypeOver(w.Memo2, "Miejsce " + tag);
        Click(w.Panel156);  // Param.: the last field left
    }
    // What the seals page shows of those texts, joined by "|".
    std::string RememberedTextsShown() const {
        const TForm1 &w = *form;
        QStringList shown{w.ExtraDeviceEdits[0]->Text(),
                          w.MarkNameEdits[0]->Text(),
                          w.MarkCountEdits[0]->Text(),
                          w.Edit483->Text(),
                          w.Edit484->Text(),
                          w.Edit485->Text(),
                          w.Memo2->Text().trimmed()};
        return shown.join('|').toStdString();
    }

    // Each reading command the officer gives, with every file of the folder held before and after it,
    // and no box on the way.
    void ExpectReadingWritesNothing(const std::string &station) {
        TForm1 *w = form.get();
        const auto check = [&](const char *command, const std::function<void()> &run) {
            SCOPED_TRACE(command);
            const std::map<QString, QByteArray> before = Folder();
            boxes.clear();
            run();
            EXPECT_EQ(Changed(before, Folder()), "") << command << " wrote into the folder";
            for (const TModalBox &box : boxes) ADD_FAILURE() << command << ": " << box.text.toStdString();
        };
        check("a start", [&] { w = &Start(); });
        check("the list", [&] { Click(w->Panel36); });  // CZYTAJ BD
        check("a load by a click", [&] { Click(w->JobRowPanels[1]); });
        check("a look at every page", [&] { LookThroughJob(); });
        check("a load by a search", [&] {
            Click(w->Panel36);
            Click(w->Edit466);
            Type(w->Edit466, "12345");
            Click(w->Panel238);  // Q
            Click(w->JobRowPanels[0]);
        });
        ASSERT_EQ(w->Edit21->Text(), "12345");
        ASSERT_NE(RememberedTextsShown(), station) << "the loaded job shows its own texts";
        check("a reprint", [&] { Print({w->Panel247}); });
        check("a print cancelled on its options", [&] {
            Click(w->Panel33);  // DRUKUJ
            Click(w->Panel39);  // ANULUJ
        });
        check("a print cancelled in its dialog", [&] {
            Click(w->Panel33);
            Application->PrintDialogResponder = [] { return std::optional<TPrintDialogAnswer>(); };
            Click(w->Panel251);  // DRUKUJ
            Application->PrintDialogResponder = [this] { return std::optional<QString>(PdfName(printRun)); };
            if (w->Panel7->Visible()) Click(w->Panel39);
        });
    }
};

// Two jobs saved with texts of their own, then the station's texts typed again, with no protocol
// date: in a folder with room and on a disk full to the last byte, every reading command leaves
// every file as it was (the prints go to a folder of their own), with no box; the next start shows
// the station's texts, none of a loaded job's.
TEST_F(ReadingWritesNothing, EveryReadingCommandLeavesEveryFileOfTheFolderAsItWas) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a disk full to the last byte" : "a folder with room");
        // The program's folder is not the one the prints and their renderings go to.
        FullDisk disk;
        if (full && !disk.Error().empty()) GTEST_SKIP() << disk.Error();
        QDir(workDir.path()).mkdir("station");
        QDir::setCurrent(full ? QString::fromStdString(disk.Path()) : workDir.filePath("station"));
        TForm1 &w = Start();
        Click(w.Panel392);  // AUTO-Leg off: the runs make one job
        Play("own_family_pass.txt");
        ASSERT_EQ(w.Edit21->Text(), "12345");
        TypeRememberedTexts("zlecenia A1", "11", "2025-02-11");
        Save();
        Click(w.Panel162);  // Leg.: the meter's job again
        TypeRememberedTexts("zlecenia B2", "12", "2025-02-12");
        Save();
        TypeRememberedTexts("stacji C3", "13", "---");  // no protocol date: a new job gives today's
        const std::string station = RememberedTextsShown();
        if (full) disk.Fill(0);

        ExpectReadingWritesNothing(station);
        Start();
        EXPECT_EQ(RememberedTextsShown(), station) << "the next start offers the station's texts";
        form.reset();
        QDir::setCurrent(workDir.path());
    }
}

}  // namespace
