/*
 * Builds the options a main window is made from when a tool drives it without a person, and plays
 * the person's side of that window by simulated mouse clicks. PlayScripted clicks legal cards or
 * shown round buttons until the game has a result, the caller's stop test holds after a click, or
 * the click cap is reached; CardsOnTable serves as such a stop test.
 */
#include "toolform.h"

#include "btn3d.h"
#include "card.h"
#include "selfplay.h"

#include <QTest>

#include <cstdio>
#include <cstring>
#include <utility>

namespace durak {

TForm1::Options ToolOptions(const std::filesystem::path& libs, const std::filesystem::path& files,
                            std::function<int(int)> random) {
    TForm1::Options o;
    o.SettingsFolder = files;
    o.ChampionsFolder = files;
    o.DataFolders = {libs};
    o.Message = [](const std::string& m) { std::fprintf(stderr, "message: %s\n", m.c_str()); };
    o.Champions = [](Game& g, int) {
        const char name[] = "Player";
        g.CurChemp.NameLen = sizeof name - 1;
        std::memcpy(g.CurChemp.Name, name, sizeof name - 1);
        return true;
    };
    o.Random = std::move(random);
    return o;
}

void PlayScripted(TForm1& form, std::mt19937& rng, const std::function<bool()>& stop) {
    int steps = 0;
    // The cap of 400 clicks ends a game that never reaches a result.
    while (form.Game.Result() == 0 && steps++ < 400) {
        std::vector<int> legal;
        for (const TKart& k : form.Game.MyKarts)
            if (ClickIsLegal(form.Game, k.Tag)) legal.push_back(k.Tag);
        std::vector<int> shown;
        for (int b : {1, 3, 4, 5})
            if (!form.Buttons[static_cast<std::size_t>(b)]->isHidden()) shown.push_back(b);
        // When both a legal card and a shown button exist, a card is clicked two times in three,
        // whenever rng() % 3 is nonzero.
        if (!legal.empty() && (shown.empty() || rng() % 3 != 0)) {
            QTest::mouseClick(form.CardControl(legal[rng() % legal.size()]), Qt::LeftButton);
        } else if (!shown.empty()) {
            QTest::mouseClick(form.Buttons[static_cast<std::size_t>(shown[rng() % shown.size()])],
                              Qt::LeftButton);
        } else {
            // With neither a legal card nor a shown button there is nothing to click, so play
            // ends.
            return;
        }
        if (stop()) return;
    }
}

int CardsOnTable(const TForm1& form) {
    int onTable = 0;
    for (int c = 0; c < 6; ++c) onTable += SlotUsed(form.Game.HerRow, c);
    return onTable;
}

} // namespace durak
