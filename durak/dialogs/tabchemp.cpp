/*
 * Runs the champions table dialog: it builds the grid and five buttons, takes its texts, and keeps
 * ChempTab in step with the file behind Store. ShowModal copies the caller's record into CurChemp
 * and calls exec. The non-spontaneous show then runs FormActivate, which sets the controls by
 * ChempMode and calls ShowTab to read, possibly write, and refill the grid. Each button handler
 * changes ChempTab in memory, mostly behind the password form, then calls WriteTab and ShowTab.
 * Once a read finds the file unreadable, unreadable_ stops every write. Messages, the password
 * form's showing and the reset question go through replaceable functions (message_, runPass_,
 * askReset_).
 */
#include "tabchemp.h"

#include "chempgrid.h"
#include "cp1251.h"
#include "folders.h"
#include "passdlg.h"
#include "passhash.h"

#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <cstdio>
#include <cstring>

namespace durak {
namespace {

// A name that the code page conversion refuses shows as an empty cell instead of failing the whole
// table.
QString NameText(const TChempRec& rec) {
    const auto name = Cp1251ToUnicode(ChempName(rec));
    return name ? QString::fromStdU16String(*name) : QString();
}

QString RatingText(double rating) {
    char buf[32];
    // Four decimals in a field at least five wide: 0.65 becomes "0.6500". snprintf cuts off
    // anything that would not fit the 32 bytes.
    std::snprintf(buf, sizeof buf, "%5.4f", rating);
    return QString::fromLatin1(buf);
}

} // namespace

// Each pair ties a language library number to the field it fills, and the lookup is called once
// per number in this order.
ChempTexts ChempTextsFrom(const std::function<QString(int id)>& text) {
    ChempTexts t;
    const std::pair<int, QString*> ids[] = {
        {29, &t.Caption},
        {90, &t.New},
        {91, &t.Reset},
        {92, &t.Delete},
        {93, &t.Close},
        {94, &t.Ok},
        {95, &t.HeadName},
        {96, &t.HeadGames},
        {97, &t.HeadWins},
        {98, &t.HeadRating},
        {206, &t.NoPlayerSelected},
    };
    for (const auto& [id, field] : ids) {
        const QString s = text(id);
        // An empty result keeps the Russian default, so a missing library entry never blanks a
        // button or heading.
        if (!s.isEmpty()) *field = s;
    }
    return t;
}

void SetOwnChempTexts(ChempTexts& texts, int language) {
    const ChempTexts russian;
    // Any language but 2 gets the Russian answers back from a fresh ChempTexts, so switching away
    // from 2 undoes the English ones. Language 1 and unknown numbers are treated alike.
    if (language != 2) {
        texts.ResetQuestion = russian.ResetQuestion;
        texts.ResetYes = russian.ResetYes;
        texts.ResetNo = russian.ResetNo;
        return;
    }
    texts.ResetQuestion = QStringLiteral("Reset the results of %1?\nThe player's games, wins and "
                                         "rating go back to zero; this cannot be undone.");
    texts.ResetYes = QStringLiteral("&Reset");
    texts.ResetNo = QStringLiteral("Cancel");
}

bool AskResetChemp(QWidget* parent, const ChempTexts& texts, const QString& name) {
    QMessageBox box(QMessageBox::Warning, MessageTitle(), texts.ResetQuestion.arg(name),
                    QMessageBox::NoButton, parent);
    // Plain text, so a player's name containing markup characters is shown as typed.
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(texts.ResetYes, QMessageBox::DestructiveRole);
    QPushButton* no = box.addButton(texts.ResetNo, QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("ResetYes"));
    no->setObjectName(QStringLiteral("ResetNo"));
    // The clearing button takes no focus and is not auto-default, so Tab, Space and Enter cannot
    // reach it. Only its mnemonic or a click can.
    yes->setFocusPolicy(Qt::NoFocus);
    yes->setAutoDefault(false);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    no->setFocus();
    box.exec();
    // Escape and closing the window count as the escape button, so true comes only from actually
    // choosing the clearing button.
    return box.clickedButton() == yes;
}

TChempForm::TChempForm(TPassForm* passForm, QWidget* parent)
    : QDialog(parent), passForm_(passForm != nullptr ? passForm : new TPassForm(this)) {
    setObjectName(QStringLiteral("ChempForm"));
    setFixedSize(351, 212);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    StringGrid1 = new TChempGrid(this);
    StringGrid1->setGeometry(0, 0, 244, 212);

    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(248, 0, 103, 212);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);

    // All buttons share the panel's column at x 257 and a size of 86×30. autoDefault is off so
    // that only BOK, made default below, answers Enter.
    auto makeButton = [this](int top, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(this);
        b->setGeometry(257, top, 86, 30);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoDefault(false);
        return b;
    };
    BNew = makeButton(8, QStyle::SP_FileIcon);
    BReset = makeButton(40, QStyle::SP_BrowserReload);
    BDelete = makeButton(72, QStyle::SP_TrashIcon);
    BClose = makeButton(140, QStyle::SP_DialogCloseButton);
    BOK = makeButton(173, QStyle::SP_DialogOkButton);
    BOK->setDefault(true);
    // The form names, by which a script finds the controls.
    for (auto [b, name] : {std::pair{BNew, "BNew"},
                           {BReset, "BReset"},
                           {BDelete, "BDelete"},
                           {BClose, "BClose"},
                           {BOK, "BOK"}})
        b->setObjectName(QString::fromLatin1(name));

    connect(BNew, &QPushButton::clicked, this, &TChempForm::BNewClick);
    connect(BReset, &QPushButton::clicked, this, &TChempForm::BResetClick);
    connect(BDelete, &QPushButton::clicked, this, &TChempForm::BDeleteClick);
    // Close rejects, so ShowModal returns Rejected. OK goes through Button1Click, which may refuse
    // to accept.
    connect(BClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BOK, &QPushButton::clicked, this, &TChempForm::Button1Click);
    connect(StringGrid1, &QTableWidget::itemDoubleClicked, this,
            [this](QTableWidgetItem*) { StringGrid1DblClick(); });

    // FormCreate: the column widths follow the grid's width, the file lies in the game's
    // files folder.
    StringGrid1->FitColumns();
    // The table lives in the game's files folder. CarryOver or a later SetPath decides which file
    // is read.
    Store.SetPath(platform::Folders().Files / "durak.r");
    runPass_ = [](TPassForm& form) { return form.exec(); };
    // Passing null installs the real question box, AskResetChemp.
    SetResetAsker(nullptr);
    // Pushes the Russian defaults into the caption, buttons and headings.
    SetTexts(texts_);
}

void TChempForm::SetResetAsker(std::function<bool(const QString& name)> ask) {
    if (ask)
        askReset_ = std::move(ask);
    else
        askReset_ = [this](const QString& name) { return AskResetChemp(this, texts_, name); };
}

void TChempForm::SetNote(const QString& note) {
    // For example, a note "X" gives "<Caption> — X". A later SetTexts sets the bare caption again.
    setWindowTitle(note.isEmpty() ? texts_.Caption : texts_.Caption + QStringLiteral(" — ") + note);
}

void TChempForm::SetTexts(const ChempTexts& texts) {
    texts_ = texts;
    setWindowTitle(texts_.Caption);
    BNew->setText(texts_.New);
    BReset->setText(texts_.Reset);
    BDelete->setText(texts_.Delete);
    BClose->setText(texts_.Close);
    BOK->setText(texts_.Ok);
    // Headings are kept short enough for their columns.
    StringGrid1->SetHeadings({texts_.HeadName.left(10), texts_.HeadWins.left(10),
                              texts_.HeadGames.left(10), texts_.HeadRating.left(10)});
}

int TChempForm::ShowModal(TChempRec& curChemp, int mode) {
    // The mode is truncated to a byte. CurChemp is copied back whatever the result, so a chosen,
    // new, reset or deleted player reaches the caller even after Close.
    CurChemp = curChemp;
    ChempMode = static_cast<std::uint8_t>(mode);
    const int result = exec();
    curChemp = CurChemp;
    return result;
}

void TChempForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows (from the window system) do not rerun FormActivate. In mode 0 a rerun
    // would clear the chosen player and reread the file.
    if (!event->spontaneous()) FormActivate();
}

void TChempForm::ReadTab() {
    ChempFileState state = ChempFileState::Read;
    std::string error;
    ChempTab = Store.ReadTab(&state, &error);
    unreadable_ = state == ChempFileState::Unreadable;
    // A damaged file has been set aside under DamagedPath and the table starts empty; the person
    // is told where the old bytes went.
    if (state == ChempFileState::Damaged) {
        Say(MsgKind::Warning,
            texts_.FileDamaged + QLatin1Char('\n') + QString::fromStdString(Store.DamagedPath()));
    }
    // Creating the table, writing it back converted or keeping a damaged one aside failed.
    if (!error.empty())
        Say(MsgKind::Warning,
            texts_.WriteFailed + QLatin1Char('\n') + QString::fromStdString(error));
}

bool TChempForm::WriteTab() {
    // After a failed read, the file is never overwritten with a table lacking its players. The
    // memory table only goes to SortBy, and false is returned.
    if (unreadable_) {
        SortBy(ChempTab, static_cast<int>(ChempTab.size()) - 1);
        Say(MsgKind::Warning,
            texts_.NotRead + QLatin1Char('\n') + QString::fromStdString(Store.Path().string()));
        return false;
    }
    std::string error;
    if (Store.WriteTab(ChempTab, &error)) return true;
    Say(MsgKind::Warning, texts_.WriteFailed + QLatin1Char('\n') + QString::fromStdString(error));
    return false;
}

ChempCarry TChempForm::CarryOver(TChempRec& cur) {
    // With no name there is nothing to look up, and the file is not even read.
    if (cur.NameLen == 0) return ChempCarry::NoPlayer;
    ReadTab();
    const std::string name = ChempName(cur);
    const int p = GetPos(name, ChempTab, static_cast<int>(ChempTab.size()) - 1);
    // The same name with the same password means the file's record, with its own counts, becomes
    // the current one.
    if (p >= 0 && SamePasswordField(ChempTab[p], cur)) {
        cur = ChempTab[p];
        return ChempCarry::Found;
    }
    if (p >= 0 || NameExists(name, ChempTab)) {
        // Whoever holds the name there proves it with that record's own password.
        std::memset(cur.Name, 0, sizeof cur.Name);
        cur.NameLen = 0;
        return ChempCarry::Taken;
    }
    // The new record keeps the name and password, but ResetChemp clears its results, so the player
    // starts this table with no games.
    TChempRec added = cur;
    ResetChemp(added);
    ChempTab.push_back(added);
    WriteTab(); // a failure is reported; the player still plays under the record
    cur = added;
    return ChempCarry::Added;
}

void TChempForm::ShowTab() {
    const std::string curName = ChempName(CurChemp);
    // Modes 1 and 2 write the current player's updated record into its row. A player missing from
    // the table is not added here.
    if (ChempMode == 1 || ChempMode == 2) {
        // The file is read before the current player is merged in, so that a table shown
        // before any choosing is not written over with the players it never read.
        ReadTab();
        const int p = GetPos(curName, ChempTab, static_cast<int>(ChempTab.size()) - 1);
        if (p >= 0) ChempTab[p] = CurChemp;
        WriteTab();
    }
    // The second read shows what the file holds after the write, or what it still holds if the
    // write was refused.
    ReadTab();

    QList<QStringList> rows;
    for (const TChempRec& rec : ChempTab) {
        rows.append({NameText(rec), QString::number(rec.Wins), QString::number(rec.Games),
                     RatingText(rec.Rating)});
    }
    StringGrid1->SetRows(rows);

    const int p = GetPos(curName, ChempTab, static_cast<int>(ChempTab.size()) - 1);
    // If the current player is absent (p is -1), row 0 is selected; an empty table gets no
    // selection.
    if (!ChempTab.empty()) StringGrid1->SelectRow(p < 0 ? 0 : p);
    // The current player's row is at most the tenth visible one.
    StringGrid1->SetTopRow(p <= 9 ? 0 : p - 9);
}

void TChempForm::FormActivate() {
    // Mode 0 enables everything. Mode 1 leaves only OK. Mode 2 adds Reset and Close. Any other
    // mode leaves Close and OK.
    StringGrid1->setEnabled(ChempMode == 0);
    BNew->setEnabled(ChempMode == 0);
    BReset->setEnabled(ChempMode == 0 || ChempMode == 2);
    BDelete->setEnabled(ChempMode == 0);
    BClose->setEnabled(ChempMode != 1);
    BOK->setEnabled(true);
    if (ChempMode == 0) {
        BClose->setVisible(true);
        // Choosing starts with no current player, so ShowTab selects row 0 until a player is
        // picked.
        std::memset(CurChemp.Name, 0, sizeof CurChemp.Name);
        CurChemp.NameLen = 0;
    }
    ShowTab();
    // At start the grid takes the keys; otherwise the focus rests on the harmless way on
    // ("Дальше"), never on a button that changes the table. The focus is shown from the
    // first moment, not only after the first Tab.
    if (ChempMode == 0)
        StringGrid1->setFocus();
    else
        BOK->setFocus();
    // Marks the focus as moved by keyboard, so the focus frame is drawn at once.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

int TChempForm::SelectedIndex() const {
    // -1 for an empty table. Otherwise the grid's selected row, which callers use directly as a
    // ChempTab index.
    return ChempTab.empty() ? -1 : StringGrid1->SelectedRow();
}

int TChempForm::RunPassForm(int passMode) {
    passForm_->PassMode = passMode;
    passForm_->CurChemp = CurChemp;
    // The password form gets a pointer to this form's live table, valid only while this form
    // exists.
    passForm_->ChempTab = &ChempTab;
    return runPass_(*passForm_);
}

void TChempForm::BNewClick() {
    // Password mode 1 registers a new player. On acceptance, the new record is appended, becomes
    // current, and is written and shown.
    if (RunPassForm(1) != QDialog::Accepted) return;
    ChempTab.push_back(passForm_->NewChemp);
    CurChemp = passForm_->NewChemp;
    WriteTab();
    ShowTab();
}

void TChempForm::BResetClick() {
    if (ChempTab.empty()) return;
    const int index = SelectedIndex();
    // After a game, only the current player's own row may be cleared. A current player missing
    // from the table gets -1 from GetPos, which fails against any valid index.
    if (ChempMode == 2 &&
        GetPos(ChempName(CurChemp), ChempTab, static_cast<int>(ChempTab.size()) - 1) != index) {
        Say(MsgKind::Plain, QStringLiteral("Mojno tolko sebya"));
        return;
    }
    if (index < 0) {
        Say(MsgKind::Plain, texts_.NoPlayerSelected);
        return;
    }
    // Clearing a record cannot be undone: it needs an answer of its own, before the password.
    if (!askReset_(NameText(ChempTab[index]))) return;
    // The selected record becomes current so that the password form checks that player's password.
    // After clearing, CurChemp is refreshed to the zeroed record.
    CurChemp = ChempTab[index];
    if (RunPassForm(0) != QDialog::Accepted) return;
    ResetChemp(ChempTab[index]);
    CurChemp = ChempTab[index];
    WriteTab();
    ShowTab();
    // Emitted even if the write failed, since the memory table and CurChemp are already cleared.
    emit ScoresReset();
}

void TChempForm::BDeleteClick() {
    if (ChempTab.empty()) return;
    const int index = SelectedIndex();
    if (index < 0) {
        Say(MsgKind::Plain, texts_.NoPlayerSelected);
        return;
    }
    CurChemp = ChempTab[index];
    if (RunPassForm(0) != QDialog::Accepted) return;
    ChempTab.erase(ChempTab.begin() + index);
    // The deleted player must not come back out of ShowModal as the current one.
    std::memset(CurChemp.Name, 0, sizeof CurChemp.Name);
    CurChemp.NameLen = 0;
    WriteTab();
    ShowTab();
}

void TChempForm::Button1Click() {
    // Outside mode 0, OK simply closes as accepted.
    if (ChempMode != 0) {
        accept();
        return;
    }
    const int index = SelectedIndex();
    if (index < 0) {
        Say(MsgKind::Plain, texts_.NoPlayerSelected);
        return;
    }
    CurChemp = ChempTab[index];
    // A record without a password is accepted at once. Otherwise the password form must accept.
    if (!HasPassword(CurChemp) || RunPassForm(0) == QDialog::Accepted) accept();
}

void TChempForm::StringGrid1DblClick() {
    if (ChempMode == 0) Button1Click();
}

void TChempForm::Say(MsgKind kind, const QString& text) {
    // If no message function is set, messages are silently dropped.
    if (message_) message_(this, kind, text);
}

} // namespace durak
