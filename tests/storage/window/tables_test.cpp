// The main window's table set and the start-up settings read from the job table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "app/main_window_fixture.h"
#include "platform/tables/sqlite_link.h"
#include "storage/job_layout.h"
#include "storage/job_save.h"

namespace {

class WindowTables : public MainWindowTest {
protected:
    static void WriteFile(const QString &name, const QByteArray &bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Appends a GenData record with the given texts.
    static void AppendJob(TForm1 &window, const std::map<int, QString> &texts) {
        window.Table1->Open();
        window.Table1->Append();
        for (const auto &[field, text] : texts) window.Table1->SetFieldText(field, text);
        window.Table1->Post();
        window.Table1->Close();
    }
};

TEST_F(WindowTables, FirstRunCreatesEveryTableWithItsStructureAndKeepsTheFormTexts) {
    TForm1 &window = Create();
    window.Memo5->SetText("wnioskodawca z formularza");
    window.InitDB();
    const auto objects = window.TableObjects();
    for (const storage::TableFile &entry : storage::kTableSet) {
        TTable *table = objects[static_cast<size_t>(entry.object - 1)];
        EXPECT_EQ(table->TableName(),
                  QString::fromUtf8(entry.file.data(), static_cast<qsizetype>(entry.file.size())));
        table->Open();
        EXPECT_TRUE(QFile::exists(table->TableName())) << entry.file;
        EXPECT_EQ(table->Table().Structure(), storage::StructureOf(entry.object - 1)) << entry.file;
        // The legal-basis tables hold the default text that the start gave them.
        EXPECT_EQ(table->RecordCount(), entry.object >= 11 ? 1 : 0) << entry.file;
        table->Close();
        // Each file opens with its own password alone, and not with another table family's.
        for (const bool own : {true, false}) {
            tables::TSession session;
            session.AddPassword(own ? entry.password : std::string_view("falsch"));
            tables::TTable reader(session);
            reader.SetTableName(table->TableName().toStdString());
            reader.SetStructure(storage::StructureOf(entry.object - 1));
            if (own) {
                EXPECT_NO_THROW(reader.Open()) << entry.file;
            } else {
                EXPECT_THROW(reader.Open(), EDatabaseError) << entry.file;
            }
        }
    }
    EXPECT_EQ(window.Edit12->Text(), "S");
    EXPECT_EQ(window.Memo5->Text(), "wnioskodawca z formularza\r\n");
    EXPECT_EQ(window.Edit495->Text(), "Załącznik A - Oględziny zewnętrzne");
    EXPECT_EQ(window.Edit496->Text(),
              "Załącznik B - Wyznaczenie błędów wskazań taksometru (wydruk ze stanowiska pomiarowego)");
}

TEST_F(WindowTables, SettingsComeFromTheFirstRecordAndTheHeadingFromTheLast) {
    struct Case {
        QString field42;
        QString field48;
        QString calcSystem;
        TColor sealOption;
    };
    const Case cases[] = {{"0", "0", "S", clWhite}, {"1", "5", "D", clBlack}, {"", "", "D", clWhite}};
    for (const Case &c : cases) {
        // Each case in a folder of its own.
        const QString folder = workDir.filePath(c.field42 + "_" + c.field48);
        ASSERT_TRUE(QDir().mkpath(folder));
        QDir::setCurrent(folder);
        TForm1 &window = Create();
        window.InitDB();
        AppendJob(window, {{42, c.field42}, {48, c.field48}, {1, "pierwszy\r\n"}});
        AppendJob(window,
                  {{1, "Stacja\r\nul. Długa 1\r\n"}, {21, "Jan\r\nKowalski\r\n"}, {238, "Kraków\r\n"}});
        window.Edit482->SetText("stary");
        window.InitDB();
        EXPECT_EQ(window.Edit12->Text(), c.calcSystem) << c.field42.toStdString();
        EXPECT_EQ(window.Panel277->Color(), c.sealOption) << c.field48.toStdString();
        EXPECT_EQ(window.Edit473->Text(), "Stacja");
        EXPECT_EQ(window.Memo4->Text(), "ul. Długa 1\r\n\r\n");
        EXPECT_EQ(window.Edit482->Text(), "");
        EXPECT_EQ(window.Memo5->Text(), "Jan\r\nKowalski\r\n");
        EXPECT_EQ(window.Memo2->Text(), "Kraków\r\n");
        form.reset();
    }
}

// A start beside saved jobs writes nothing into its table files, whatever station setting the first
// job keeps: a read another program holds on GenData.db (a backup) never stops the start.
TEST_F(WindowTables, AStartBesideAReadAnotherProgramHoldsOnTheJobsWritesNothing) {
    // The bytes of every table file in the folder, by name.
    const auto files = [] {
        std::map<QString, QByteArray> bytes;
        for (const QString &name : QDir().entryList({"*.db*"}, QDir::Files, QDir::Name)) {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            bytes[name] = file.readAll();
        }
        return bytes;
    };
    for (const QString field42 : {"0", "1", ""}) {
        const QString folder = workDir.filePath("setting" + field42);
        ASSERT_TRUE(QDir().mkpath(folder));
        QDir::setCurrent(folder);
        TForm1 *window = &Create();
        AppendJob(*window, {{42, field42}, {7, "SN1"}});
        const tables::TTable &jobs = window->Table1->Table();
        tables::Connection reader(jobs.Path(), jobs.TableName(), jobs.Key(), false);
        form.reset();
        const std::map<QString, QByteArray> before = files();
        reader.Exec("BEGIN", "GenData.db");
        tables::Statement read = reader.Prepare("SELECT count(*) FROM records", "GenData.db");
        ASSERT_TRUE(reader.Step(read, "GenData.db"));

        window = &Create();
        EXPECT_EQ(window->Edit12->Text(), field42 == "0" ? "S" : "D") << field42.toStdString();
        EXPECT_TRUE(files() == before) << field42.toStdString();
        read = tables::Statement();
        reader.Exec("COMMIT", "GenData.db");
        form.reset();
    }
}

TEST_F(WindowTables, AnnexTitlesFallBackToTheDefaultsLineByLine) {
    const QString a = "Załącznik A - Oględziny zewnętrzne";
    const QString b =
        "Załącznik B - Wyznaczenie błędów wskazań taksometru (wydruk ze stanowiska pomiarowego)";
    struct Case {
        QByteArray file;  // code page 1250
        QString first, second, third;
    };
    const Case cases[] = {
        {"\r\nB wlasny\r\nC wlasny\r\n", a, "B wlasny", "C wlasny"},
        {"A wlasny\r\n", "A wlasny", b, ""},
        {"A\r\nB\r\nC\r\nD\r\n", "A", "B", "C"},
        {"\xA3\xB9\x6B\x61\r\n", "Łąka", b, ""},
    };
    TForm1 &window = Create();
    for (const Case &c : cases) {
        WriteFile("lz.txt", c.file);
        window.Edit497->SetText("poprzedni");
        window.InitDB();
        EXPECT_EQ(window.Edit495->Text(), c.first);
        EXPECT_EQ(window.Edit496->Text(), c.second);
        EXPECT_EQ(window.Edit497->Text(), c.third);
    }
    // A name that is not a regular file is not read and is reported once: the defaults, and the
    // third title as it was.
    std::vector<QString> boxes;
    Application->ModalBoxResponder = [&](const TModalBox &box) {
        boxes.push_back(box.text);
        return IDOK;
    };
    QFile::remove("lz.txt");
    QDir().mkdir("lz.txt");
    window.Edit495->SetText("x");
    window.Edit497->SetText("zostaje");
    window.InitDB();
    EXPECT_EQ(window.Edit495->Text(), a);
    EXPECT_EQ(window.Edit496->Text(), b);
    EXPECT_EQ(window.Edit497->Text(), "zostaje");
    Application->ModalBoxResponder = nullptr;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Nie można odczytać pliku „lz.txt”: to nie jest zwykły plik.");
}

TEST_F(WindowTables, ADamagedJobTableEndsStartUpWithTheEnginesError) {
    TForm1 &window = Create();
    WriteFile("GenData.db", QByteArray(4096, 'x'));
    EXPECT_THROW(window.InitDB(), EDatabaseError);
    EXPECT_FALSE(window.Table1->Active());
}

// A job table that is missing beside tables holding jobs stops the start naming it; one of zero
// length is a file cut to nothing: the window opens and a save is refused naming it. Either way
// nothing is created; restored, the job numbers go on.
TEST_F(WindowTables, AMissingJobTableBesideJobsStopsStartUpAnEmptiedOneIsCutAndNothingIsCreated) {
    TForm1 &window = Create();
    window.InitDB();
    // Two jobs: a record in each of the ten job tables.
    for (int job = 0; job < 2; ++job)
        for (int object = 1; object <= storage::kJobTableCount; ++object) {
            TTable *table = window.TableObjects()[static_cast<size_t>(object - 1)];
            table->Open();
            table->Append();
            table->Post();
            table->Close();
        }
    form.reset();
    struct Case {
        QString file;
        bool emptied;  // else removed
        std::string named;
    };
    const Case cases[] = {
        {"GenData2.db", false, "GenData2.db: brak pliku tabeli, a GenData.db zawiera zapisane rekordy"},
        {"GenData.db", true, "GenData.db: zlecenia nie zapisano, bo plik tabeli jest ucięty do zera"},
        {"WynikiD.db", true, "WynikiD.db: zlecenia nie zapisano, bo plik tabeli jest ucięty do zera"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QFile::rename(c.file, c.file + ".away"));
        if (c.emptied) WriteFile(c.file, {});
        const QStringList before = QDir().entryList(QDir::Files, QDir::Name);
        try {
            TForm1 &opened = Create();
            EXPECT_TRUE(c.emptied) << c.named << ": the window opened";
            storage::SaveJob(TTable::Session(), opened.JobTables(), storage::JobRecord{}, {});
            ADD_FAILURE() << c.named << ": saved";
        } catch (const EDatabaseError &error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        EXPECT_EQ(QDir().entryList(QDir::Files, QDir::Name), before) << c.named;
        EXPECT_EQ(QFileInfo(c.file).size(), 0) << c.named;
        QFile::remove(c.file);
        ASSERT_TRUE(QFile::rename(c.file + ".away", c.file));
    }
    TForm1 &restored = Create();
    AppendJob(restored, {{7, "trzecie zlecenie"}});
    restored.Table1->Open();
    restored.Table1->Last();
    EXPECT_EQ(restored.Table1->RecordCount(), 3);
    EXPECT_EQ(restored.Table1->RecNo(), 3);  // the job number goes on
    EXPECT_EQ(restored.Table1->FieldText(7), "trzecie zlecenie");
    restored.Table1->Close();
}

// A named pipe, a folder or a link to no file where a job table should be, beside tables holding
// jobs or in a fresh folder, stops the start naming the file and the cause, and is left as it was.
TEST_F(WindowTables, AJobTableNameThatIsNotARegularFileStopsStartUpNamingTheCause) {
    struct Case {
        QString file;
        std::function<void()> make;
        std::string message;
    };
    const Case cases[] = {
        {"GenData2.db", [] { ASSERT_EQ(mkfifo("GenData2.db", 0600), 0); },
         "GenData2.db: plik tabeli nie jest zwykłym plikiem"},
        {"WynikiD.db", [] { ASSERT_TRUE(QDir().mkdir("WynikiD.db")); },
         "WynikiD.db: plik tabeli nie jest zwykłym plikiem"},
        {"GenData.db", [] { ASSERT_EQ(symlink("elsewhere/GenData.db", "GenData.db"), 0); },
         "GenData.db: plik tabeli jest dowiązaniem do nieistniejącego pliku"},
    };
    const auto refused = [&](const Case &c) {
        try {
            Create();
            ADD_FAILURE() << c.message << ": the window opened";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.what(), c.message);
        }
    };
    // In a fresh folder: nothing was made before the odd name stopped the start.
    ASSERT_EQ(mkfifo("GenData.db", 0600), 0);
    refused({"GenData.db", nullptr, "GenData.db: plik tabeli nie jest zwykłym plikiem"});
    EXPECT_EQ(QFileInfo("GenData.db").size(), 0);
    ASSERT_TRUE(QFile::remove("GenData.db"));

    TForm1 &window = Create();
    AppendJob(window, {{7, "zlecenie"}});
    form.reset();
    for (const Case &c : cases) {
        ASSERT_TRUE(QFile::rename(c.file, c.file + ".away"));
        c.make();
        refused(c);
        EXPECT_FALSE(QFileInfo(c.file).isFile()) << c.message;
        EXPECT_TRUE(QFileInfo(c.file).isSymLink() || QFileInfo(c.file).exists()) << c.message;
        ASSERT_TRUE(QDir().rmdir(c.file) || QFile::remove(c.file)) << c.message;
        ASSERT_TRUE(QFile::rename(c.file + ".away", c.file));
    }
    TForm1 &restored = Create();
    restored.Table1->Open();
    EXPECT_EQ(restored.Table1->RecordCount(), 1);
    restored.Table1->Close();
}

}  // namespace

namespace {

// A name that cannot be a table, the legal texts' zakres.db among them, stops the start before any
// table file is written; a zero-length table file made by someone else with its own mode is filled
// and becomes readable by its owner only, as every table file is.
TEST_F(WindowTables, ANameThatCannotBeATableStopsTheStartBeforeAnyFileIsWritten) {
    ASSERT_EQ(mkfifo("zakres.db", 0600), 0);
    try {
        Create();
        ADD_FAILURE() << "the window opened";
    } catch (const EDatabaseError &error) {
        EXPECT_STREQ(error.what(), "zakres.db: plik tabeli nie jest zwykłym plikiem");
    }
    for (const storage::TableFile &entry : storage::kTableSet)
        if (entry.file != "zakres.db")
            EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(entry.file.data(), entry.file.size())))
                << entry.file;
    ASSERT_TRUE(QFile::remove("zakres.db"));

    WriteFile("zakres.db", {});
    ASSERT_EQ(chmod("zakres.db", 0644), 0);
    Create();
    struct stat status {};
    ASSERT_EQ(stat("zakres.db", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_GT(status.st_size, 0);
}

}  // namespace
