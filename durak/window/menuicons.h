#pragma once
// The small pictures of the main menu's items, drawn by the program: a fanned pair of cards
// for a new match, a cup for the champions, an open door for leaving, a cog for the game
// settings, a palette for the interface, a framed landscape for the table picture, two
// letters for the language and a question mark for the about box.

#include <QIcon>
#include <QString>

namespace durak {

// The picture of a menu item by its name ("N8", "N7", "N2", "N3", "Inter", "N4",
// "Language1", "N5"); an empty icon for any other name.
QIcon MenuIcon(const QString& itemName);

} // namespace durak
