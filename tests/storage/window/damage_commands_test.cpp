// Every command of the window met by one table file in a form it was never written in: wholly of
// zeros, of random bytes or of no bytes, or its head page as it was before the newest save (a lost
// write), before the start; made read-only, replaced by a folder, by a link to /dev/null or by a
// link to another table file while the program runs. The commands, in the order the officer gives
// them: the start, the list, a search for the newest job, its load by a click, a reprint of it, a
// store in the legal-text editor and a job's save. Every error box names the file with its path, its
// cause, that nothing was changed and what to do, in Polish, and every command that only reads
// leaves every file of the folder byte for byte as it was; a refused save or store changes nothing.
// CI takes the pairs once told without a path and a few (file, form) pairs drawn from the commit;
// STATION_DAMAGE_SWEEP=all takes every file in every form beside
// STATION_SWEEP_JOBS jobs (scripts/damage_sweep.sh -c) and prints what each command showed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>

#include "platform/gui/gui_test_support.h"
#include "storage/job_files.h"
#include "storage/window/texts_window_fixture.h"
#include "tests/acceptance/commit_seed.h"
#include "tests/storage/job_tables_fixture.h"
#include "tests/storage/sweep_settings.h"
#include "tests/support/officer_rights.h"

namespace {

namespace fs = std::filesystem;

enum class Form { Zeros, RandomBytes, NoBytes, OlderHead, ReadOnly, Folder, LinkToNull, LinkToOther };
struct FormInfo {
    const char *name;
    bool whileRunning;                 // made after the start, else before it
    std::vector<const char *> causes;  // a box tells one of these
};
const std::map<Form, FormInfo> kForms = {
    {Form::Zeros, {"zeros", false, {"same zera"}}},
    {Form::RandomBytes, {"random bytes", false, {"nie jest tabelą", "uszkodzon"}}},
    {Form::NoBytes, {"no bytes", false, {"ucięty do zera"}}},
    {Form::OlderHead, {"older head", false, {"strona 1", "strony 1", "stron 1"}}},
    {Form::ReadOnly, {"read-only", true, {"tylko do odczytu"}}},
    {Form::Folder, {"folder", true, {"nie jest zwykłym plikiem"}}},
    {Form::LinkToNull, {"link to /dev/null", true, {"nie jest zwykłym plikiem"}}},
    {Form::LinkToOther, {"link to another file", true, {"nie jest zwykłym plikiem", "nie jest tabelą", "układ pól"}}},
};

// The twelve table files of a station's folder.
std::vector<std::string> TableFiles() {
    std::vector<std::string> names;
    for (int number = 1; number <= 12; ++number) names.emplace_back(storage::TableFileOf(number).file);
    return names;
}

// Pairs CI takes on every commit, beside its draw: the job table emptied (a load named a damaged
// record without the path) or replaced by a folder or another table's file while the program runs
// (the list, the reprint and the save named it without the path), another job file replaced by a
// table's file (the save named a layout without the path), an emptied legal-text table (the start
// wrote its default text into the file and named nothing) and a read-only one (the editor's store
// named no path).
const std::vector<std::pair<std::string, Form>> kOnceUntold = {
    {"GenData.db", Form::NoBytes},     {"GenData.db", Form::Folder},    {"GenData.db", Form::LinkToOther},
    {"WynikiC.db", Form::LinkToOther}, {"wymagania.db", Form::NoBytes}, {"zakres.db", Form::ReadOnly},
};

// Every entry of the folder: a file's bytes, or what stands in a file's place.
std::map<std::string, std::string> FolderState(const fs::path &folder) {
    std::map<std::string, std::string> state;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            state[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            state[name] = "folder";
        else {
            QFile file(QString::fromStdString(entry.path().string()));
            state[name] = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
        }
    }
    return state;
}

class DamageCommands : public TextsWindowTest {
protected:
    // The first start, `jobs` jobs in one write, then the newest job ("SN-NEW", with remarks) saved
    // and a text stored in each legal-text editor: `older` keeps the folder as it was before.
    void Fill(int jobs) {
        TForm1 &w = Start();
        storage::JobRecord job = w.CollectJob();
        for (tables::TTable *table : w.JobTables()) table->Open();
        AppendJobsInOneWrite(TTable::Session(), w.JobTables(), jobs, [&](int n) {
            job[storage::kGenData][7] = "SN" + std::to_string(n);
            job[storage::kGenData][31] = "opis " + std::to_string(n);
            return job;
        });
        for (tables::TTable *table : w.JobTables()) table->Close();
        older = FolderState(fs::current_path());
        Click(w.Edit21);
        TypeOver(w.Edit21, "SN-NEW");
        w.Memo1->SetText("uwagi najnowsze");
        Command(w.Panel35);   // "ZAPISZ BD"
        Command(w.Panel151);  // "ZAPISZ"
        for (TButton *editor : {w.Button21, w.Button22}) StoreText(editor, "tekst przed");
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        form.reset();
        intact = FolderState(fs::current_path());
    }

    // A text typed into slot 1 of a legal-text editor and stored with "TAK".
    void StoreText(TButton *editor, const QString &text) {
        TForm1 &w = *form;
        Click(editor);
        Click(editor == w.Button21 ? w.Edit538 : w.Edit540);
        TypeOver(w.Memo23, text);
        Command(w.Panel412);  // "ANULUJ"
        Command(w.Panel414);  // "TAK"
        if (w.Panel411->Visible()) Command(w.Panel412);
    }

    void PutBack() {
        for (const fs::directory_entry &entry : fs::directory_iterator(fs::current_path()))
            fs::remove_all(entry.path());
        for (const auto &[name, bytes] : intact) {
            QFile file(QString::fromStdString(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    }

    // Puts file `name` in form `form`.
    void Change(const std::string &name, Form change) {
        const fs::path path = fs::current_path() / name;
        const std::string bytes = intact.at(name);
        const auto replace = [&](const std::string &with) {
            fs::remove(path);
            QFile file(QString::fromStdString(path.string()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(with.data(), static_cast<qint64>(with.size()));
        };
        switch (change) {
            case Form::Zeros:
                replace(std::string(bytes.size(), '\0'));
                break;
            case Form::RandomBytes: {
                std::mt19937 random(static_cast<unsigned>(bytes.size()));
                std::string noise(bytes.size(), '\0');
                for (char &c : noise) c = static_cast<char>(random());
                replace(noise);
                break;
            }
            case Form::NoBytes:
                replace("");
                break;
            case Form::OlderHead:
                replace(older.at(name).substr(0, tables::kFilePageSize) + bytes.substr(tables::kFilePageSize));
                break;
            case Form::ReadOnly:
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                break;
            case Form::Folder:
                fs::remove(path);
                fs::create_directory(path);
                break;
            case Form::LinkToNull:
                fs::remove(path);
                fs::create_symlink("/dev/null", path);
                break;
            case Form::LinkToOther:
                fs::remove(path);
                fs::create_symlink(name == "GenData.db" ? "WynikiD.db" : "GenData.db", path);
                break;
        }
    }

    // The error boxes shown since the last call, each checked to name the file, its path and a cause
    // the form gives, in Polish; their texts joined for the table ("-" when none).
    std::string Told(const std::string &name, Form change, const char *command) {
        std::string told;
        for (const TModalBox &box : boxes) {
            const std::string text = box.text.toStdString();
            told += (told.empty() ? "" : " / ") + text;
            if (box.kind != TModalBox::Error) continue;
            Check(text, name, change, command);
        }
        boxes.clear();
        return told.empty() ? "-" : told;
    }
    void Check(const std::string &text, const std::string &name, Form change, const char *command) {
        SCOPED_TRACE(command);
        EXPECT_NE(text.find(name + ": "), std::string::npos) << "the file: " << text;
        EXPECT_NE(text.find((fs::current_path() / name).string()), std::string::npos) << "its path: " << text;
        bool cause = false;
        for (const char *said : kForms.at(change).causes) cause = cause || text.find(said) != std::string::npos;
        EXPECT_TRUE(cause) << "the cause: " << text;
        EXPECT_NE(text.find("Nic nie zostało zmienione"), std::string::npos) << "nothing changed: " << text;
        EXPECT_NE(text.find("Przywróć"), std::string::npos) << "what to do: " << text;
        for (const char *english : {"database", "file is", "unable", "error", "readonly", "disk I/O"})
            EXPECT_EQ(text.find(english), std::string::npos) << "in Polish: " << text;
    }

    // One (file, form): every command in turn; prints a row of what each showed.
    void Sweep(const std::string &name, Form change) {
        SCOPED_TRACE(name + " " + kForms.at(change).name);
        PutBack();
        boxes.clear();
        // A read-only file is met as the officer meets it, not as the superuser the tests run as.
        std::optional<testsupport::OfficerRights> officer;
        if (change == Form::ReadOnly) officer.emplace();
        const fs::path here = fs::current_path();
        std::vector<std::string> row;
        // A command that only reads changes no file of the folder.
        const auto reading = [&](const char *command, const auto &run) {
            const auto before = FolderState(here);
            run();
            EXPECT_TRUE(FolderState(here) == before) << command << " changed a file";
            row.push_back(Told(name, change, command));
        };
        // A command that writes: a refusal (an error box) changes nothing.
        const auto writing = [&](const char *command, const auto &run) {
            const auto before = FolderState(here);
            run();
            const bool refused = std::any_of(boxes.begin(), boxes.end(),
                                             [](const TModalBox &box) { return box.kind == TModalBox::Error; });
            if (refused) EXPECT_TRUE(FolderState(here) == before) << command << " refused but changed a file";
            row.push_back((refused ? "" : "done ") + Told(name, change, command));
        };

        if (!kForms.at(change).whileRunning) Change(name, change);
        try {
            reading("start", [&] { Start(); });
        } catch (const EDatabaseError &error) {
            Check(error.what(), name, change, "start");
            row.push_back(std::string("refused: ") + error.what());
            Print(name, change, row);
            boxes.clear();
            return;
        }
        if (kForms.at(change).whileRunning) Change(name, change);
        TForm1 &w = *form;
        reading("list", [&] { Command(w.Panel36); });  // "CZYTAJ BD"
        reading("search", [&] {
            if (!w.Panel38->Visible()) return;
            Click(w.Edit466);
            TypeOver(w.Edit466, "SN-NEW");
            Command(w.Panel238);  // "Q"
        });
        reading("load", [&] {
            if (w.Panel38->Visible()) Command(w.JobRowPanels[0]);
            if (w.Panel38->Visible()) Command(w.Panel149);  // "WYJDZ"
        });
        row.back() += w.Edit21->Text() == "SN-NEW" ? " (loaded)" : " (not loaded)";
        QTemporaryDir out;
        Application->PrintDialogResponder = [&] { return std::optional<QString>(out.filePath("reprint.pdf")); };
        reading("reprint", [&] {
            Command(w.Panel33);  // "DRUKUJ"
            for (TPanel *tick :
                 {w.Panel246, w.Panel247, w.Panel405, w.Panel248, w.Panel249, w.Panel250, w.Panel283})
                if ((tick->Color() == clBlack) != (tick == w.Panel247)) Click(tick);
            Command(w.Panel251);
        });
        Application->PrintDialogResponder = nullptr;
        writing("store", [&] { StoreText(w.Button21, "tekst po"); });
        writing("save", [&] {
            Command(w.Panel35);   // "ZAPISZ BD"
            Command(w.Panel151);  // "ZAPISZ"
        });
        Print(name, change, row);
        form.reset();
    }

    static void Print(const std::string &name, Form change, const std::vector<std::string> &row) {
        std::string line = name + " | " + kForms.at(change).name;
        for (const std::string &cell : row) line += " | " + cell;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    std::map<std::string, std::string> older, intact;
};

TEST_F(DamageCommands, EveryCommandMeetingAWholeFileChangedOrReplacedTellsTheFileAndReadingWritesNothing) {
    const char *asked = std::getenv("STATION_SWEEP_JOBS");
    Fill(asked ? std::atoi(asked) : 3);
    std::printf("file | form | start | list | search | load | reprint | store | save\n");
    const std::vector<std::string> files = TableFiles();
    if (WholeSweep()) {
        for (const std::string &name : files)
            if (SweptFile(name))
                for (const auto &entry : kForms) Sweep(name, entry.first);
        return;
    }
    for (const auto &[name, change] : kOnceUntold) Sweep(name, change);
    // Three (file, form) pairs of the commit's own.
    std::vector<std::pair<std::string, Form>> pairs;
    for (const std::string &name : files)
        for (const auto &entry : kForms) pairs.emplace_back(name, entry.first);
    std::mt19937 draw(CommitSeed());
    for (int pair = 0; pair < 3; ++pair) {
        const auto &[name, change] = pairs[draw() % pairs.size()];
        Sweep(name, change);
    }
}

}  // namespace
