// The champions table and the name and password form driven offscreen: choosing, registering,
// resetting and deleting players in each mode, the grid's rows, selection and scrolling, the
// checks of the name and password form, and what is written to the file.

#include "chempgrid.h"
#include "cp1251.h"
#include "passdlg.h"
#include "passhash.h"
#include "tabchemp.h"

#include "tempdir.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "testapp.h"

#include <deque>
#include <fstream>

namespace durak {
namespace {

std::string Cp(const char16_t* text) {
    return *UnicodeToCp1251(text);
}

TChempRec Player(const std::string& name, int games, int wins, int losses,
                 const char* password = "") {
    TChempRec r;
    SetChempName(r, name);
    r.Games = games;
    r.Wins = wins;
    r.Losses = losses;
    r.Rating = ChempRating(r);
    SetPassword(r, password);
    return r;
}

struct Message {
    MsgKind kind;
    QString text;
};

// What the person types into the name and password form when it is shown; a missing entry
// cancels the form.
struct Typing {
    QString name;
    QString password;
    QString confirmation;
};

class ChempFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        form = std::make_unique<TChempForm>();
        form->Store.SetPath(path);
        form->SetMessageFn([this](QWidget*, MsgKind kind, const QString& text) {
            messages.push_back({kind, text});
        });
        form->PassForm().SetMessageFn([this](QWidget*, MsgKind kind, const QString& text) {
            messages.push_back({kind, text});
        });
        form->SetResetAsker([this](const QString& name) {
            resetAsked.push_back(name);
            return resetAnswer;
        });
        form->SetPassFormRunner([this](TPassForm& pass) {
            passModes.push_back(pass.PassMode);
            pass.setResult(QDialog::Rejected);
            pass.FormActivate();
            if (typing.empty()) return int(QDialog::Rejected);
            const Typing t = typing.front();
            typing.pop_front();
            if (pass.PassMode == 1) pass.Edit1->setText(t.name);
            pass.MaskEdit1->setText(t.password);
            pass.MaskEdit2->setText(t.confirmation);
            pass.Button1Click();
            return pass.result();
        });
    }

    void SaveTable(TChempTab tab) { ASSERT_TRUE(WriteChempFile(path, tab)); }
    TChempTab FileTable() { return ReadChempFile(path).Tab; }

    // Shows the table in a mode the way the main window does, without waiting for a person.
    void Activate(int mode) {
        form->ChempMode = static_cast<std::uint8_t>(mode);
        form->setResult(QDialog::Rejected);
        form->FormActivate();
    }

    QString Cell(int row, int column) {
        const QTableWidgetItem* item = form->StringGrid1->item(row, column);
        return item ? item->text() : QString();
    }

    test::TempDir dir;
    std::filesystem::path path = dir.Path() / "durak.r";
    std::unique_ptr<TChempForm> form;
    std::vector<Message> messages;
    std::vector<int> passModes;
    std::deque<Typing> typing;
    // The names the question before a reset was asked for, and the answer given.
    QStringList resetAsked;
    bool resetAnswer = true;
};

TEST_F(ChempFormTest, FirstStartCreatesTheFileAndAsksForAPlayer) {
    Activate(0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(form->StringGrid1->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "");
    form->Button1Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, form->Texts().NoPlayerSelected);
    EXPECT_EQ(form->result(), QDialog::Rejected);

    // Register, then choose with the password.
    typing = {{"Masha", "pw", "pw"}};
    form->BNewClick();
    EXPECT_EQ(form->result(), QDialog::Rejected) << "registering does not close the table";
    ASSERT_EQ(FileTable().size(), 1u);
    EXPECT_EQ(ChempName(FileTable()[0]), "Masha");
    EXPECT_EQ(Cell(0, 0), "Masha");
    EXPECT_EQ(form->StringGrid1->SelectedRow(), 0);

    typing = {{"", "wrong", ""}, {"", "pw", ""}};
    form->Button1Click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MsgKind::Error);
    EXPECT_EQ(messages[1].text, form->PassForm().Texts().WrongPassword);
    form->Button1Click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(ChempName(form->CurChemp), "Masha");
    EXPECT_EQ(passModes, (std::vector<int>{1, 0, 0}));
}

TEST_F(ChempFormTest, GridShowsWinsGamesAndRatingAndTheButtonsFollowTheMode) {
    SaveTable({Player("Ann", 4, 3, 1), Player("Bob", 3, 1, 2)});
    Activate(0);
    ASSERT_EQ(form->StringGrid1->rowCount(), 2);
    const QStringList ann = {Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3)};
    EXPECT_EQ(ann, (QStringList{"Ann", "3", "4", "0.7500"}));
    EXPECT_EQ(Cell(1, 3), "0.3333");
    const auto* header = form->StringGrid1->horizontalHeaderItem(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), form->Texts().HeadWins);

    struct Case {
        int mode;
        bool grid, bnew, breset, bdelete, bclose;
    };
    const Case cases[] = {
        {0, true, true, true, true, true},
        {1, false, false, false, false, false},
        {2, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        form->CurChemp = Player("Ann", 4, 3, 1);
        Activate(c.mode);
        EXPECT_EQ(form->StringGrid1->isEnabled(), c.grid) << c.mode;
        EXPECT_EQ(form->BNew->isEnabled(), c.bnew) << c.mode;
        EXPECT_EQ(form->BReset->isEnabled(), c.breset) << c.mode;
        EXPECT_EQ(form->BDelete->isEnabled(), c.bdelete) << c.mode;
        EXPECT_EQ(form->BClose->isEnabled(), c.bclose) << c.mode;
        EXPECT_TRUE(form->BOK->isEnabled()) << c.mode;
        EXPECT_EQ(form->CurChemp.NameLen == 0, c.mode == 0) << "choosing starts with nobody";
    }
    // Viewing and after a game, the OK button just closes.
    Activate(1);
    form->Button1Click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(passModes.empty());
}

TEST_F(ChempFormTest, AfterAGameTheCurrentPlayerIsMergedSortedAndSelected) {
    SaveTable({Player("Ann", 2, 1, 0), Player("Bob", 2, 1, 1), Player("Cid", 2, 0, 2)});
    Activate(0);
    form->CurChemp = Player("Cid", 5, 4, 0); // three games won since, and one drawn
    Activate(2);
    const TChempTab file = FileTable();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(ChempName(file[0]), "Cid");
    EXPECT_EQ(file[0].Games, 5);
    EXPECT_EQ(form->StringGrid1->SelectedRow(), 0);
    EXPECT_EQ(Cell(0, 2), "5");

    // A player the table does not know leaves the table as it was, and row 1 is selected.
    form->CurChemp = Player("Zoe", 1, 1, 0);
    Activate(1);
    EXPECT_EQ(FileTable().size(), 3u);
    EXPECT_EQ(form->StringGrid1->SelectedRow(), 0);
}

TEST_F(ChempFormTest, CellsAreDrawnInTheTableColours) {
    SaveTable({Player("Ann", 2, 2, 0), Player("Bob", 2, 1, 1)});
    form->CurChemp = Player("Bob", 2, 1, 1);
    form->ChempMode = 1;
    form->show(); // runs FormActivate
    QApplication::processEvents();
    ASSERT_EQ(form->StringGrid1->SelectedRow(), 1);
    const QImage shot = form->grab().toImage();
    TChempGrid* grid = form->StringGrid1;
    auto cellPoint = [&](int row, int column, int dx) {
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        return grid->viewport()->mapTo(form.get(), QPoint(r.left() + dx, r.center().y()));
    };
    auto headPoint = [&](int column, int dx, int y) {
        QHeaderView* head = grid->horizontalHeader();
        return head->mapTo(form.get(), QPoint(head->sectionViewportPosition(column) + dx, y));
    };
    struct Case {
        const char* what;
        QPoint at;
        QColor colour;
    };
    const Case cases[] = {
        {"selected row", cellPoint(1, 0, 2), QColor(0, 255, 0)},
        {"selected row, last column", cellPoint(1, 3, 2), QColor(0, 255, 0)},
        {"other row", cellPoint(0, 1, 2), QColor(192, 192, 192)},
        {"heading", headPoint(1, 2, 3), QColor(0, 0, 0)},
        {"heading frame", headPoint(1, 0, 8), QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shot.pixelColor(c.at), c.colour)
            << c.what << " at " << c.at.x() << "," << c.at.y();
    }
    // Text (smoothed at its edges, so judged by hue): navy in other rows, black in the
    // selected one, yellow in the headings.
    auto has = [&](QRect area, auto test) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (test(shot.pixelColor(x, y))) return true;
            }
        }
        return false;
    };
    auto navy = [](QColor c) { return c.blue() > c.red() + 60 && c.green() < 100; };
    auto black = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; };
    auto cellArea = [&](int row, int column) {
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        return QRect(grid->viewport()->mapTo(form.get(), r.topLeft()), r.size());
    };
    EXPECT_TRUE(has(cellArea(0, 0), navy));
    EXPECT_FALSE(has(cellArea(0, 0), black));
    EXPECT_TRUE(has(cellArea(1, 0), black));
    EXPECT_FALSE(has(cellArea(1, 0), navy));
    QHeaderView* head = grid->horizontalHeader();
    const QRect headArea(head->mapTo(form.get(), QPoint(head->sectionViewportPosition(0), 0)),
                         QSize(head->sectionSize(0), head->height()));
    EXPECT_TRUE(has(headArea, yellow));
    form->hide();
}

TEST_F(ChempFormTest, ViewingFirstKeepsThePlayersOfTheFile) {
    // Shown for viewing before anything was read, the table must not be written over with
    // the empty table in memory.
    SaveTable({Player("Ann", 1, 1, 0), Player("Bob", 1, 0, 1)});
    form->CurChemp = Player("Bob", 2, 1, 1);
    Activate(1);
    const TChempTab file = FileTable();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[1].Games, 2);
    EXPECT_EQ(form->StringGrid1->SelectedRow(), 1);
}

TEST_F(ChempFormTest, ScrollsSoTheCurrentPlayerIsAtMostTheTenthRow) {
    TChempTab tab;
    for (int i = 0; i < 20; ++i) {
        // Ratings fall with i, so the file order stays.
        TChempRec r = Player("P" + std::to_string(i), 20, 20 - i, i);
        tab.push_back(r);
    }
    SaveTable(tab);
    struct Case {
        int index, top;
    };
    for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{12, 3}, Case{19, 10}}) {
        form->CurChemp = tab[c.index];
        Activate(1);
        EXPECT_EQ(form->StringGrid1->SelectedRow(), c.index);
        EXPECT_EQ(form->StringGrid1->TopRow(), c.top) << c.index;
    }
}

TEST_F(ChempFormTest, RegistrationChecks) {
    SaveTable({Player(Cp(u"Вася"), 0, 0, 0), Player("abcdefghijklmnopqrstuvwxy", 0, 0, 0)});
    struct Case {
        const char* what;
        Typing typed;
        QString message; // empty: registered
        MsgKind kind;
        bool passwordsCleared;
    };
    const PassTexts& t = form->PassForm().Texts();
    const Case cases[] = {
        {"empty name", {"", "a", "a"}, t.NameEmpty, MsgKind::Plain, false},
        {"name taken in another case",
         {QString::fromUtf16(u"ВАСЯ"), "a", "a"},
         t.NameTaken,
         MsgKind::Plain,
         true},
        {"name that would be stored as a taken one",
         {"abcdefghijklmnopqrstuvwxyZZZ", "", ""},
         t.NameTaken,
         MsgKind::Plain,
         true},
        {"confirmation differs", {"Kolya", "abc", "abC"}, t.PasswordsDiffer, MsgKind::Error, true},
        {"name outside the code page",
         {QString::fromUtf16(u"Łukasz"), "", ""},
         t.NameNotEncodable,
         MsgKind::Plain,
         false},
        {"password outside the code page",
         {"Kolya", QString::fromUtf16(u"ključ"), QString::fromUtf16(u"ključ")},
         t.PasswordNotEncodable,
         MsgKind::Error,
         true},
    };
    Activate(0);
    TPassForm& pass = form->PassForm();
    for (const Case& c : cases) {
        messages.clear();
        pass.PassMode = 1;
        pass.ChempTab = &form->ChempTab;
        pass.setResult(QDialog::Rejected);
        pass.FormActivate();
        pass.Edit1->setText(c.typed.name);
        pass.MaskEdit1->setText(c.typed.password);
        pass.MaskEdit2->setText(c.typed.confirmation);
        pass.Button1Click();
        EXPECT_EQ(pass.result(), QDialog::Rejected) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, c.message) << c.what;
        EXPECT_EQ(messages[0].kind, c.kind) << c.what;
        if (c.passwordsCleared) {
            EXPECT_TRUE(pass.MaskEdit1->text().isEmpty()) << c.what;
            EXPECT_TRUE(pass.MaskEdit2->text().isEmpty()) << c.what;
        }
    }
    EXPECT_EQ(FileTable().size(), 2u);

    // A long Cyrillic name is stored as its first 25 characters, in the code page.
    const QString longName = QString::fromUtf16(u"Александр Сергеевич Пушкин-Гончаров");
    typing = {{longName, QString::fromUtf16(u"пароль"), QString::fromUtf16(u"пароль")}};
    messages.clear();
    form->BNewClick();
    EXPECT_TRUE(messages.empty());
    const int p = GetPos(*UnicodeToCp1251(longName.left(25).toStdU16String()), FileTable(), 10);
    ASSERT_GE(p, 0);
    const TChempRec stored = FileTable()[p];
    EXPECT_EQ(stored.NameLen, 25);
    EXPECT_TRUE(CheckPassword(stored, Cp(u"пароль")));
    EXPECT_EQ(stored.Rating, 0.5);
    EXPECT_EQ(ChempName(form->CurChemp), ChempName(stored));
}

TEST_F(ChempFormTest, PlayerWithoutPasswordIsChosenAtOnceButAskedBeforeDeletion) {
    SaveTable({Player("Ann", 1, 1, 0, "x"), Player("Free", 1, 0, 1)});
    Activate(0);
    form->StringGrid1->SelectRow(1);
    form->StringGrid1DblClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(passModes.empty());
    EXPECT_EQ(ChempName(form->CurChemp), "Free");

    Activate(0);
    form->StringGrid1->SelectRow(1);
    typing = {{"", "", ""}};
    form->BDeleteClick();
    EXPECT_EQ(passModes, std::vector<int>{0});
    ASSERT_EQ(FileTable().size(), 1u);
    EXPECT_EQ(ChempName(FileTable()[0]), "Ann");
    EXPECT_EQ(form->CurChemp.NameLen, 0);
}

TEST_F(ChempFormTest, DeletingNeedsThePassword) {
    SaveTable({Player("Ann", 1, 1, 0, "secret"), Player("Bob", 1, 0, 1)});
    Activate(0);
    form->StringGrid1->SelectRow(0);
    typing = {{"", "Secret", ""}};
    form->BDeleteClick();
    EXPECT_EQ(FileTable().size(), 2u);
    form->BDeleteClick(); // cancelled
    EXPECT_EQ(FileTable().size(), 2u);
    typing = {{"", "secret", ""}};
    form->BDeleteClick();
    ASSERT_EQ(FileTable().size(), 1u);
    EXPECT_EQ(ChempName(FileTable()[0]), "Bob");
    EXPECT_EQ(form->StringGrid1->rowCount(), 1);
}

TEST_F(ChempFormTest, ResetClearsResultsAndTheMatchScores) {
    SaveTable({Player("Ann", 4, 4, 0, "a"), Player("Bob", 4, 1, 3, "b")});
    QSignalSpy reset(form.get(), &TChempForm::ScoresReset);

    // After a game only the current player may be reset.
    Activate(0);
    form->CurChemp = FileTable()[1];
    Activate(2);
    ASSERT_EQ(form->StringGrid1->SelectedRow(), 1);
    form->StringGrid1->SelectRow(0); // as if the grid could be clicked
    form->BResetClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Mojno tolko sebya");
    EXPECT_TRUE(passModes.empty());

    form->StringGrid1->SelectRow(1);
    // Refusing the question leaves the record and asks for no password.
    resetAnswer = false;
    form->BResetClick();
    EXPECT_EQ(resetAsked, QStringList{"Bob"});
    EXPECT_TRUE(passModes.empty());
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(FileTable()[GetPos("Bob", FileTable(), 1)].Games, 4);

    resetAnswer = true;
    typing = {{"", "b", ""}};
    form->BResetClick();
    EXPECT_EQ(reset.count(), 1);
    const TChempTab file = FileTable();
    const int p = GetPos("Bob", file, 1);
    ASSERT_GE(p, 0);
    EXPECT_EQ(file[p].Games, 0);
    EXPECT_EQ(file[p].Losses, 0);
    EXPECT_EQ(file[p].Rating, 0.5);
    EXPECT_EQ(form->CurChemp.Games, 0);
    EXPECT_TRUE(CheckPassword(file[p], "b")) << "the password stays";

    // A wrong password changes nothing.
    Activate(0);
    form->StringGrid1->SelectRow(GetPos("Ann", FileTable(), 1));
    typing = {{"", "b", ""}};
    form->BResetClick();
    EXPECT_EQ(FileTable()[GetPos("Ann", FileTable(), 1)].Games, 4);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(ChempFormTest, FailedWriteIsReportedAndTheOldFileKept) {
    SaveTable({Player("Ann", 1, 1, 0)});
    Activate(0);
    // The folder becomes a place where nothing can be created.
    form->Store.SetPath(dir.Path() / "missing" / "durak.r");
    typing = {{"Bob", "", ""}};
    form->BNewClick();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].kind, MsgKind::Warning);
    EXPECT_TRUE(messages[0].text.startsWith(form->Texts().WriteFailed));
    EXPECT_EQ(FileTable().size(), 1u);
}

TEST_F(ChempFormTest, DamagedFileIsReportedAndKept) {
    std::ofstream(path, std::ios::binary) << std::string(64, '\xff');
    Activate(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MsgKind::Warning);
    EXPECT_TRUE(messages[0].text.contains("durak.r.bad"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "durak.r.bad"));
    EXPECT_EQ(form->StringGrid1->rowCount(), 1);
}

TEST_F(ChempFormTest, UnreadableFileIsNotWrittenOver) {
    // A folder in place of the file stands for a file that cannot be read.
    std::filesystem::create_directory(path);
    form->CurChemp = Player("Ann", 1, 1, 0);
    Activate(1);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].kind, MsgKind::Warning);
    EXPECT_TRUE(messages[0].text.startsWith(form->Texts().NotRead));
}

TEST_F(ChempFormTest, ThePlayerIsCarriedOverToTheTableOfAnotherFile) {
    // The player as chosen in the first table, with a password; the second table is the one
    // the form is switched to.
    const TChempRec ann = Player("Ann", 7, 4, 2, "secret");
    TChempRec annThere = ann; // the same record, copied over earlier, with its own games
    annThere.Games = 3;
    annThere.Wins = 3;
    annThere.Losses = 0;
    annThere.Rating = ChempRating(annThere);
    const struct {
        const char* what;
        TChempTab before;
        ChempCarry carry;
        int games; // of the current record afterwards; -1: no current player
        std::size_t records;
    } cases[] = {
        {"absent: added with the same password and no games",
         {Player("Bob", 2, 1, 1)},
         ChempCarry::Added,
         0,
         2},
        {"present with the same password: its own games",
         {Player("Bob", 2, 1, 1), annThere},
         ChempCarry::Found,
         3,
         2},
        {"another's password: chosen anew",
         {Player("Ann", 9, 9, 0, "other")},
         ChempCarry::Taken,
         -1,
         1},
        {"the name in other letters is another's",
         {Player("ANN", 1, 0, 1)},
         ChempCarry::Taken,
         -1,
         1},
        {"the file is new", {}, ChempCarry::Added, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        if (!c.before.empty()) SaveTable(c.before);
        TChempRec cur = ann;
        EXPECT_EQ(form->CarryOver(cur), c.carry);
        const TChempTab after = FileTable();
        EXPECT_EQ(after.size(), c.records);
        if (c.games < 0) {
            EXPECT_EQ(cur.NameLen, 0);
            EXPECT_EQ(after.size(), c.before.size());
            continue;
        }
        EXPECT_EQ(ChempName(cur), "Ann");
        EXPECT_EQ(cur.Games, c.games);
        EXPECT_TRUE(CheckPassword(cur, "secret"));
        const int p = GetPos("Ann", after, static_cast<int>(after.size()) - 1);
        ASSERT_GE(p, 0);
        EXPECT_EQ(after[static_cast<std::size_t>(p)].Games, c.games);
        EXPECT_TRUE(SamePasswordField(after[static_cast<std::size_t>(p)], ann));
    }
    // Nobody chosen: nothing is read or written.
    std::filesystem::remove(path);
    TChempRec nobody;
    EXPECT_EQ(form->CarryOver(nobody), ChempCarry::NoPlayer);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ChempFormTest, TextsComeByTheirNumbers) {
    // Each number gives itself as text; 98 is too long for a heading, 97 is missing.
    auto lookup = [](int id) {
        if (id == 97) return QString();
        if (id == 98) return QStringLiteral("Rating over all games");
        return QStringLiteral("t%1").arg(id);
    };
    form->SetTexts(ChempTextsFrom(lookup));
    form->PassForm().SetTexts(PassTextsFrom(lookup));
    EXPECT_EQ(form->windowTitle(), "t29");
    const QStringList buttons = {form->BNew->text(), form->BReset->text(), form->BDelete->text(),
                                 form->BClose->text(), form->BOK->text()};
    EXPECT_EQ(buttons, (QStringList{"t90", "t91", "t92", "t93", "t94"}));
    QStringList headings;
    for (int c = 0; c < 4; ++c) headings << form->StringGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"t95", QStringLiteral("Победы"), "t96", "Rating ove"}));

    TPassForm& pass = form->PassForm();
    EXPECT_EQ(pass.windowTitle(), "t30");
    const QStringList labels = {pass.Label1->text(), pass.Label2->text(), pass.Label3->text(),
                                pass.Button1->text(), pass.Button2->text()};
    EXPECT_EQ(labels, (QStringList{"t99", "t100", "t101", "t64", "t65"}));

    Activate(0);
    form->Button1Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "t206");
    messages.clear();
    pass.PassMode = 1;
    pass.FormActivate();
    pass.Button1Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "t205");
}

// The whole way through the real modal forms, as a person would: the table shown with
// ShowModal, the password form opened by the button and answered from a timer.
TEST_F(ChempFormTest, ModalFormsEndToEnd) {
    SaveTable({Player("Ann", 2, 1, 1, "key")});
    form->SetPassFormRunner([](TPassForm& pass) { return pass.exec(); });
    bool passShown = false;
    QTimer::singleShot(0, [&] {
        auto* table = qobject_cast<TChempForm*>(QApplication::activeModalWidget());
        ASSERT_NE(table, nullptr);
        QTimer::singleShot(0, [&] {
            auto* pass = qobject_cast<TPassForm*>(QApplication::activeModalWidget());
            ASSERT_NE(pass, nullptr);
            passShown = true;
            EXPECT_FALSE(pass->Edit1->isEnabled());
            EXPECT_EQ(pass->Edit1->text(), "Ann");
            EXPECT_EQ(pass->MaskEdit1->echoMode(), QLineEdit::Password);
            pass->MaskEdit1->setText("key");
            pass->Button1->click();
        });
        table->BOK->click();
    });
    TChempRec cur;
    const int result = form->ShowModal(cur, 0);
    EXPECT_TRUE(passShown);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ChempName(cur), "Ann");
    EXPECT_TRUE(form->PassForm().MaskEdit1->text().isEmpty()) << "no password kept";

    // After a game, the close button ends with cancel, and the played game is in the file.
    cur.Games = 3;
    cur.Wins = 2;
    cur.Rating = ChempRating(cur);
    QTimer::singleShot(0, [&] {
        auto* table = qobject_cast<TChempForm*>(QApplication::activeModalWidget());
        ASSERT_NE(table, nullptr);
        table->BClose->click();
    });
    EXPECT_EQ(form->ShowModal(cur, 2), QDialog::Rejected);
    ASSERT_EQ(FileTable().size(), 1u);
    EXPECT_EQ(FileTable()[0].Games, 3);
}

// The table after a game, answered from the keyboard alone as a player presses keys: every
// sequence of four presses of Space, Enter, Tab and Escape, through the real table, question
// box and password form. The player has no password, so nothing but the question stands
// between the keys and the record.
TEST_F(ChempFormTest, KeysAfterAGameNeverClearTheRecord) {
    SaveTable({Player("Ann", 6, 3, 3)});
    form->SetResetAsker(nullptr);
    form->SetPassFormRunner([](TPassForm& pass) { return pass.exec(); });
    const TChempRec ann = FileTable()[0];

    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape};
    int questions = 0, focusOnOk = 0, focusShown = 0;
    std::vector<Qt::Key> presses;
    std::size_t next = 0;
    bool first = true;
    for (int code = 0; code < 4 * 4 * 4 * 4; ++code) {
        presses.clear();
        for (int k = 0, c = code; k < 4; ++k, c /= 4) presses.push_back(keys[c % 4]);
        next = 0;
        first = true;
        std::function<void()> step = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            if (first) {
                first = false;
                focusOnOk += modal->focusWidget() == form->BOK;
                focusShown += modal->testAttribute(Qt::WA_KeyboardFocusChange);
            }
            if (modal->findChild<QPushButton*>("ResetYes") != nullptr) ++questions;
            // The player walks away: whatever is still open is closed with Escape.
            const Qt::Key key = next < presses.size() ? presses[next++] : Qt::Key_Escape;
            QWidget* target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
            // The next press is queued first: this one may open a box that waits for it.
            QTimer::singleShot(0, step);
            QTest::keyClick(target, key);
        };
        QTimer::singleShot(0, step);
        TChempRec cur = ann;
        form->ShowModal(cur, 2);
        // The press queued after the last one finds nothing open and stops.
        QCoreApplication::processEvents();
        const TChempTab file = FileTable();
        ASSERT_EQ(file.size(), 1u);
        ASSERT_EQ(file[0].Games, 6) << "keys " << code;
        ASSERT_EQ(file[0].Wins, 3) << "keys " << code;
        ASSERT_EQ(cur.Games, 6) << "keys " << code;
    }
    EXPECT_EQ(focusOnOk, 256) << "the focus starts on the way on";
    EXPECT_EQ(focusShown, 256) << "the focus is drawn from the start";
    EXPECT_GT(questions, 0) << "some sequences reach the question";

    // The question's own answer (its mnemonic letter) does clear the record, in either language.
    for (const int language : {1, 2}) {
        SaveTable({Player("Ann", 6, 3, 3)});
        ChempTexts texts = form->Texts();
        SetOwnChempTexts(texts, language);
        form->SetTexts(texts);
        QString asked;
        bool passAsked = false;
        std::function<void()> answerPass = [&] {
            auto* pass = qobject_cast<TPassForm*>(QApplication::activeModalWidget());
            if (pass == nullptr) {
                QTimer::singleShot(10, answerPass);
                return;
            }
            passAsked = true;
            QTest::keyClick(pass->focusWidget(), Qt::Key_Return);
        };
        QTimer::singleShot(0, [&] {
            auto* table = qobject_cast<TChempForm*>(QApplication::activeModalWidget());
            ASSERT_NE(table, nullptr);
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                auto* label = box->findChild<QLabel*>("qt_msgbox_label");
                if (label != nullptr) asked = label->text();
                // Then the password form (the button clicks after its short animation): an
                // empty password passes.
                QTimer::singleShot(0, answerPass);
                const QChar mnemonic = texts.ResetYes.at(texts.ResetYes.indexOf('&') + 1);
                // The letter alone, as the box takes it (with Alt it goes through the
                // window system's shortcuts, which need an active window).
                QTest::sendKeyEvent(QTest::Click, box,
                                    static_cast<Qt::Key>(mnemonic.toUpper().unicode()),
                                    QString(mnemonic), Qt::NoModifier);
            });
            table->BReset->click();
            table->BOK->click();
        });
        TChempRec cur = FileTable()[0];
        form->ShowModal(cur, 2);
        EXPECT_TRUE(passAsked);
        EXPECT_TRUE(asked.contains("Ann")) << asked.toStdString();
        EXPECT_EQ(asked, texts.ResetQuestion.arg("Ann"));
        EXPECT_EQ(FileTable()[0].Games, 0) << language;
        EXPECT_EQ(FileTable()[0].Wins, 0) << language;
    }
}

} // namespace
} // namespace durak
