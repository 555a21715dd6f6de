/*
 * Runs whole attempt series on tiny word lists whose outcome can be worked out by hand. A
 * recording observer collects captions, messages and the show and hide of the progress as one
 * list, so the tests fix their order as well as their text. The expected grids come from a single
 * Layout run with the start word that should win, which ties the result to the final layout and
 * not just to its counts.
 */
#include "attemptseries.h"

#include <gtest/gtest.h>

#include "layout.h"
#include "testutil.h"

namespace velmor {
namespace {

using testing::MakeList;
using testing::RecordingObserver;
using Events = std::vector<std::string>;

// Builds the grid one attempt should produce. The order matters: the grid is reset, then the start
// word is laid, and only then can the other words cross it. The count FillGrid returns is dropped,
// as the tests compare the grid.
Gitter LayoutWith(const Wortliste& l, int b, int h, int start) {
  Layout layout(l, b, h, false, nullptr);
  layout.ResetGrid();
  layout.PlaceStartWord(start);
  (void)layout.FillGrid();
  return layout.Grid();
}

TEST(AttemptSeries, Texts) {
  EXPECT_EQ(AttemptCaption(0, 10), "0. Versuch von 10 Versuch(en)!");
  EXPECT_EQ(AttemptCaption(10, 10), "10. Versuch von 10 Versuch(en)!");
  EXPECT_EQ(ResultMessage(U"HAUS", 12, 30),
            (Message{"Startwort:HAUS\r\n12 / 30 Wörtern im ZRB untergebracht!", "Fertig!",
                     MessageIcon::Information}));
}

// QXQX crosses nothing (1 word); HAUS and MAUS each place the other (2 words). The
// tie goes to the earlier attempt, HAUS, and the final layout repeats it.
TEST(AttemptSeries, EarliestHighestCountWinsAndIsLaidOutAgain) {
  const Wortliste l = MakeList({U"QXQX", U"HAUS", U"MAUS"});
  RecordingObserver obs;
  const SeriesResult r = RunAttemptSeries(l, 20, 20, 3, false, obs);
  EXPECT_EQ(obs.events,
            (Events{"show", "0. Versuch von 3 Versuch(en)!", "1. Versuch von 3 Versuch(en)!",
                    "2. Versuch von 3 Versuch(en)!", "3. Versuch von 3 Versuch(en)!", "hide",
                    "msg:Fertig!:Startwort:HAUS\r\n2 / 3 Wörtern im ZRB untergebracht!"}));
  // One entry per attempt and a last one for the final layout: QXQX 1, HAUS 2, MAUS 2, then HAUS
  // again with 2.
  EXPECT_EQ(r.Versuchsergebnis, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(r.Startwort, 1);
  EXPECT_EQ(r.Placed, 2);
  EXPECT_FALSE(r.AllPlaced);
  EXPECT_EQ(r.Grid, LayoutWith(l, 20, 20, 1));
}

// The only attempt starts with word 0, QXQX, so its single word wins although HAUS would place
// two.
TEST(AttemptSeries, OneAttemptIsRepeatedByTheFinalLayout) {
  const Wortliste l = MakeList({U"QXQX", U"HAUS", U"MAUS"});
  RecordingObserver obs;
  const SeriesResult r = RunAttemptSeries(l, 20, 20, 1, false, obs);
  EXPECT_EQ(obs.events,
            (Events{"show", "0. Versuch von 1 Versuch(en)!", "1. Versuch von 1 Versuch(en)!",
                    "hide", "msg:Fertig!:Startwort:QXQX\r\n1 / 3 Wörtern im ZRB untergebracht!"}));
  EXPECT_EQ(r.Grid, LayoutWith(l, 20, 20, 0));
}

// Without attempts there is no best start word to pick, so word 0 is used; HAUS and QXQX share no
// letter, hence 1 of 2.
TEST(AttemptSeries, NoAttemptsMeansOneLayoutWithWordZero) {
  const Wortliste l = MakeList({U"HAUS", U"QXQX"});
  RecordingObserver obs;
  const SeriesResult r = RunAttemptSeries(l, 20, 20, 0, false, obs);
  EXPECT_EQ(obs.events,
            (Events{"show", "0. Versuch von 0 Versuch(en)!", "hide",
                    "msg:Fertig!:Startwort:HAUS\r\n1 / 2 Wörtern im ZRB untergebracht!"}));
  EXPECT_EQ(r.Startwort, 0);
}

// In a 5 × 3 grid AB as start word leaves no room for XAXX (4 letters, 3 rows), but
// XAXX as start word takes AB down through its A: attempt 1 places everything.
TEST(AttemptSeries, LayoutThatPlacesEveryWordEndsTheSeries) {
  const Wortliste two = MakeList({U"AB", U"XAXX"});
  RecordingObserver obs;
  const SeriesResult r = RunAttemptSeries(two, 5, 3, 2, false, obs);
  // Caption n follows n finished attempts. The second attempt places both words and ends the
  // series, so "2. Versuch" does not appear.
  EXPECT_EQ(obs.events,
            (Events{"show", "0. Versuch von 2 Versuch(en)!", "1. Versuch von 2 Versuch(en)!",
                    "msg:Velmor:Alle Wörter verwendet!", "hide",
                    "msg:Fertig!:Startwort:XAXX\r\n2 / 2 Wörtern im ZRB untergebracht!"}));
  EXPECT_EQ(obs.messages[0].Icon, MessageIcon::Information);
  EXPECT_TRUE(r.AllPlaced);
  EXPECT_EQ(r.Startwort, 1);
  EXPECT_EQ(r.Placed, 2);
  EXPECT_EQ(r.Grid, LayoutWith(two, 5, 3, 1));
}

// With one attempt the series ends in it, with none the final layout places the word; either way
// the message that all words are used comes exactly once, before the progress is hidden.
TEST(AttemptSeries, SingleWordAndNoAttemptsBothReportAllWordsUsed) {
  for (const int versuche : {0, 1}) {
    const Wortliste l = MakeList({U"HAUS"});
    RecordingObserver obs;
    const SeriesResult r = RunAttemptSeries(l, 20, 20, versuche, false, obs);
    EXPECT_EQ(
        obs.events,
        (Events{"show", AttemptCaption(0, versuche), "msg:Velmor:Alle Wörter verwendet!", "hide",
                "msg:Fertig!:Startwort:HAUS\r\n1 / 1 Wörtern im ZRB untergebracht!"}));
    EXPECT_EQ(r.Placed, 1);
  }
}

}  // namespace
}  // namespace velmor
