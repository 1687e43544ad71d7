// The remembered text files of the main window: typed fields rewrite them, the next start reads
// them; damaged, huge and unwritable files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "platform/runtime/cp1250.h"
#include "platform/runtime/text_file.h"
#include "storage/window/texts_window_fixture.h"

namespace {

class WindowTexts : public TextsWindowTest {
protected:
    // A sparse file of the given size that starts with head and holds no line break after it.
    static void WriteHugeFile(const QString &name, const QByteArray &head, qint64 size) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        ASSERT_TRUE(file.resize(size));
    }
    static QByteArray Cp1250(const char *utf8) {
        return QByteArray::fromStdString(Utf8ToCp1250(utf8));
    }
};

TEST_F(WindowTexts, TypedFieldsRewriteTheirFilesAndComeBackAtTheNextStart) {
    TForm1 *w = &Start();
    TypeOver(w->Edit460, "kasa fiskalna");
    TypeOver(w->Edit17, "pokrywa");
    TypeOver(w->Edit452, "2");
    TypeOver(w->Edit485, "2026-12-10");
    TypeOver(w->Memo2, "Gdańsk\nul. Długa 1");

    EXPECT_EQ(Bytes("ee.txt"), "---\r\nkasa fiskalna\r\n---\r\n---\r\n---\r\n---\r\n");
    EXPECT_EQ(Bytes("em.txt"), "---\r\npokrywa\r\n---\r\n---\r\n---\r\n---\r\n");
    EXPECT_EQ(Bytes("ems.txt"), "---\r\n2\r\n---\r\n---\r\n---\r\n---\r\n");
    EXPECT_EQ(Bytes("poz.txt"), "---\r\n2026-12-10\r\n---\r\n---\r\n---\r\n");
    EXPECT_EQ(Bytes("mp.txt"), Cp1250("Gdańsk\r\nul. Długa 1\r\n"));

    w = &Start();
    EXPECT_EQ(w->Edit460->Text(), "kasa fiskalna");
    EXPECT_EQ(w->Edit17->Text(), "pokrywa");
    EXPECT_EQ(w->Edit452->Text(), "2");
    EXPECT_EQ(w->Edit485->Text(), "2026-12-10");
    EXPECT_EQ(w->Edit483->Text(), "---");
    EXPECT_EQ(w->Memo2->Text(), "Gdańsk\r\nul. Długa 1\r\n");
    EXPECT_TRUE(boxes.empty());
}

// A start while the officer is still typing in a remembered field: a text the field would refuse on
// leaving it is never written, and the next start shows the value the field held before.
TEST_F(WindowTexts, AStartBeforeAFieldIsLeftShowsWhatTheFieldWouldKeep) {
    struct Case {
        TEdit *TForm1::*field;
        const char *kept;
        const char *refused;
    };
    const Case cases[] = {
        {&TForm1::Edit452, "2", "60.000"},               // a seal count is a whole number
        {&TForm1::Edit485, "2026-12-10", "2026-13-45"},  // a day
        {&TForm1::Edit460, "kasa", "kasa ж"},            // a letter the file's code page lacks
    };
    for (const Case &c : cases) {
        TForm1 *w = &Start();
        TypeOver(w->*c.field, QString::fromUtf8(c.kept));
        TypeOver(w->Edit16, "x");  // leaves the field
        TypeOver(w->*c.field, QString::fromUtf8(c.refused));
        EXPECT_EQ((w->*c.field)->Text(), QString::fromUtf8(c.refused));
        w = &Start();
        EXPECT_EQ((w->*c.field)->Text(), QString::fromUtf8(c.kept)) << (w->*c.field)->Name().toStdString();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTexts, ShortEmptyAndOddFilesLoadWithoutLosingTheOtherLines) {
    QFile::remove("ee.txt");
    WriteFile("ee.txt", "drukarka\r\n\r\n");
    WriteFile("em.txt", "");
    // 0x81 and 0x98 have no letter in the code page; they stay what they are.
    WriteFile("ems.txt", "1\r\n\x81\x98\r\n3");
    WriteFile("poz.txt", "\xA3\xF3\x64\xBF\r\n");
    TForm1 *w = &Start();
    EXPECT_EQ(w->ExtraDeviceEdits[0]->Text(), "drukarka");
    EXPECT_EQ(w->ExtraDeviceEdits[1]->Text(), "");
    for (int i = 2; i < 6; ++i) EXPECT_EQ(w->ExtraDeviceEdits[i]->Text(), "---") << i;
    for (TEdit *edit : w->MarkNameEdits) EXPECT_EQ(edit->Text(), "---");
    EXPECT_EQ(w->MarkCountEdits[0]->Text(), "1");
    EXPECT_EQ(w->MarkCountEdits[2]->Text(), "3");
    EXPECT_EQ(w->MarkCountEdits[3]->Text(), "---");
    EXPECT_EQ(w->Edit483->Text(), "Łódż");
    EXPECT_EQ(w->Edit485->Text(), "---");

    // A rewrite keeps the odd bytes of the other lines.
    TypeOver(w->MarkCountEdits[5], "6");
    EXPECT_EQ(Bytes("ems.txt"), "1\r\n\x81\x98\r\n3\r\n---\r\n---\r\n6\r\n");
    EXPECT_EQ(Start().MarkCountEdits[1]->Text(), QString::fromStdString(Cp1250ToUtf8("\x81\x98")));
}

// The files as the window writes them once the officer has erased every device, seal or count: the
// next start's job keeps no devices, seals or counts, as a job in a fresh folder; one device kept
// gives all six lines.
TEST_F(WindowTexts, FilesOfNoDevicesOrSealsGiveTheJobNoneAsAFreshFolderDoes) {
    const auto fields = [](const storage::JobRecord &job) {
        std::vector<std::string> texts;
        for (int field : {239, 240, 39}) texts.push_back(std::get<std::string>(job[storage::kGenData].at(field)));
        return texts;
    };
    const std::vector<std::string> fresh = fields(Start().CollectJob());
    EXPECT_EQ(fresh, (std::vector<std::string>{"", "", ""}));
    for (const char *name : {"ee.txt", "em.txt", "ems.txt"}) WriteFile(name, "---\r\n---\r\n---\r\n---\r\n---\r\n---\r\n");
    EXPECT_EQ(fields(Start().CollectJob()), fresh);
    WriteFile("ee.txt", "drukarka\r\n");
    EXPECT_EQ(fields(Start().CollectJob())[0], "drukarka\r\n---\r\n---\r\n---\r\n---\r\n---\r\n");
}

TEST_F(WindowTexts, HugeTextFilesOpenTheWindowWithTheirHeadsOnly) {
    WriteHugeFile("lz.txt", "Aneks A\r\nAneks B\r\n", 300LL << 20);
    WriteHugeFile("ee.txt", "drukarka\r\n", 300LL << 20);
    TForm1 &w = Create();
    EXPECT_EQ(w.Edit495->Text(), "Aneks A");
    EXPECT_EQ(w.Edit496->Text(), "Aneks B");
    EXPECT_EQ(w.Edit497->Text().size(), qsizetype(textfile::kReadCap) - 18);
    EXPECT_EQ(w.ExtraDeviceEdits[0]->Text(), "drukarka");
    EXPECT_EQ(w.Memo8->Lines().Count(), 6);
}

TEST_F(WindowTexts, AFileThatCannotBeWrittenIsReportedOnceAndTheTypedTextStays) {
    TForm1 &w = Start();
    ASSERT_TRUE(QDir().mkdir("ee.txt"));
    TypeOver(w.Edit459, "abc");
    EXPECT_EQ(w.Edit459->Text(), "abc");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("ee.txt")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("to nie jest zwykły plik")) << boxes[0].text.toStdString();

    ASSERT_TRUE(QDir().rmdir("ee.txt"));
    TypeOver(w.Edit459, "d");
    EXPECT_EQ(Bytes("ee.txt").left(3), "d\r\n");
    ASSERT_TRUE(QFile::remove("ee.txt") && QDir().mkdir("ee.txt"));
    TypeOver(w.Edit459, "ef");
    EXPECT_EQ(boxes.size(), 2u) << "reported again after a good rewrite";
    QDir().rmdir("ee.txt");
}

TEST_F(WindowTexts, OfficeLinesKeepSixLinesOf45CharactersAndOkWritesTheAnnexFile) {
    TForm1 &w = Start();
    w.Panel390->Show();  // the office-lines screen: no control of this window shows it
    const QString longLine(50, QLatin1Char('x'));
    // Pasted whole: the handler's own writes move the caret, so typing key by key would scatter.
    const auto paste = [&](const QString &text) { static_cast<QPlainTextEdit *>(w.Memo19->Widget())->setPlainText(text); };
    paste(longLine + "\nJednostka\n" + longLine + "\n4\n5\n6");
    EXPECT_EQ(w.Memo19->Lines().Lines(), (QStringList{longLine.left(45), "Jednostka", longLine.left(45), "4", "5", "6"}));
    // A seventh line puts back the lines the memo held before.
    paste("Nowa\n2\n3\n4\n5\n6\n7");
    EXPECT_EQ(w.Memo19->Lines().Lines(), (QStringList{"Nowa", "Jednostka", longLine.left(45), "4", "5", "6"}));

    w.Edit495->SetText("Załącznik A");
    Click(w.Button20);
    EXPECT_EQ(w.Label156->Caption(), "Nowa\r\nJednostka");
    EXPECT_FALSE(w.Panel390->Visible());
    EXPECT_EQ(ReadTextFileLines("lz.txt"), (QStringList{"Załącznik A", w.Edit496->Text(), w.Edit497->Text(), "Nowa",
                                                        "Jednostka", longLine.left(45), "4", "5", "6"}));
    EXPECT_EQ(Bytes("lz.txt").left(13), Cp1250("Załącznik A\r\n"));
}

TEST_F(WindowTexts, TheCalculationSystemIsKeptInTheFirstJobRecord) {
    TForm1 &w = Start();
    TypeOver(w.Edit12, "D");  // no job yet: nothing to write, no error
    EXPECT_EQ(w.Edit12->Text(), "D");
    w.write_gen_db();
    w.write_gen_db();
    // Any other text is refused naming the field, and the system kept stays as it was.
    struct Case {
        QString typed, shown, stored;
        bool refused;
    };
    for (const Case &c : {Case{"S", "S", "0", false}, Case{"D", "D", "1", false}, Case{"x", "D", "1", true},
                          Case{"s", "D", "1", true}, Case{"SD", "D", "1", true}, Case{"S", "S", "0", false},
                          Case{" ", "S", "0", true}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const size_t boxesBefore = boxes.size();
        TypeOver(w.Edit12, c.typed + "\n");
        EXPECT_EQ(w.Edit12->Text(), c.shown);
        EXPECT_EQ(Stored(w.Table1, 42, 1), c.stored);
        EXPECT_EQ(Stored(w.Table1, 42, 2), "") << "only the first record holds the setting";
        ASSERT_EQ(boxes.size(), boxesBefore + (c.refused ? 1 : 0));
        if (c.refused)
            EXPECT_TRUE(boxes.back().text.startsWith("Pole „" + w.Edit12->FieldName + "” nie przyjmuje wpisu: "))
                << boxes.back().text.toStdString();
    }
    EXPECT_FALSE(w.Table1->Active());
}

// The tyre size typed into its width: a full part hands the keys on to the next, whose text they
// replace, so that no key meets the next part's length limit; blanks at a part's ends are dropped,
// since the job could not keep them.
TEST_F(WindowTexts, TheTyreSizeTakesEveryKeyAcrossItsParts) {
    struct Case {
        const char *profileBefore, *typed, *width, *profile, *rim, *focused;
    };
    const Case cases[] = {
        {"--", "2055516\n", "205", "55", "16", "Edit458"},  // the profile's empty mark
        {"65", "2055516\n", "205", "55", "16", "Edit458"},  // a profile typed before
        {"65", "19\n", "19", "65", "14", "Edit111"},        // not full: the keys stay
        {"65", "---\n", "---", "65", "14", "Edit111"},      // "---" is no width
        {"65", " 75 \n", "75", "---", "14", "Edit457"},    // a blank alone is no profile
    };
    TForm1 &w = Start();
    for (const Case &c : cases) {
        w.Edit457->SetText(c.profileBefore);
        w.Edit458->SetText("14");
        TypeOver(w.Edit111, c.typed);
        EXPECT_EQ(w.Edit111->Text(), c.width) << c.typed;
        EXPECT_EQ(w.Edit457->Text(), c.profile) << c.typed;
        EXPECT_EQ(w.Edit458->Text(), c.rim) << c.typed;
        EXPECT_EQ(FocusedNameOf(w), c.focused) << c.typed;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTexts, TheApplicantKindIsOneOfThreeAndTravelsWithTheJob) {
    TForm1 *w = &Start();
    EXPECT_EQ(w->Panel232->Color(), clBlack);
    EXPECT_EQ(w->GetWnioskodawce(), 0);
    Click(w->Panel234);
    EXPECT_EQ(w->GetWnioskodawce(), 2);
    Click(w->Panel233);
    EXPECT_EQ(w->Panel233->Color(), clBlack);
    EXPECT_EQ(w->Panel232->Color(), clWhite);
    EXPECT_EQ(w->Panel234->Color(), clWhite);
    TypeOver(w->Memo5, "Jan Kowalski");
    Command(w->Panel35);   // "ZAPISZ BD"
    Command(w->Panel151);  // "ZAPISZ"
    EXPECT_EQ(Stored(w->Table1, 46), "1");

    // The next start begins with the repairer; the saved job brings its applicant back.
    w = &Start();
    EXPECT_EQ(w->GetWnioskodawce(), 0);
    EXPECT_EQ(w->Memo5->Text(), "Jan Kowalski\r\n");
    Command(w->Panel36);  // "CZYTAJ BD"
    Command(w->JobRowPanels[0]);
    EXPECT_EQ(w->GetWnioskodawce(), 1);
    EXPECT_EQ(w->Panel233->Color(), clBlack);
}

}  // namespace
