// TSpellHighlighter: underlines the misspelt words of a text box as the author types, with the
// dictionary the Check window checks the spelling with (the game's words and the author's word
// list known). Words are split as the spelling check splits them. TLineSpelling does the same
// for a one-line box, which has no document to highlight.
#pragma once

#include <QObject>
#include <QString>
#include <QSyntaxHighlighter>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

namespace vm {

namespace spell {
class Dictionary;
}

class TSpellHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    // `dictionary` answers the dictionary as the game and the word list are now, or nullptr
    // when there is none (then nothing is underlined).
    using Source = std::function<const spell::Dictionary*()>;
    TSpellHighlighter(QTextDocument* document, Source dictionary);
    // Asks for the dictionary again (before a text is shown), and underlines afresh.
    void Refresh();

  protected:
    void highlightBlock(const QString& text) override;

  private:
    Source source_;
    const spell::Dictionary* dictionary_ = nullptr;
};

// The misspelt words of one line of a box, as (start, length) in its characters.
std::vector<std::pair<int, int>> MisspeltWords(const QString& text,
                                               const spell::Dictionary& dictionary);

// A red wavy line under each misspelt word of a one-line box, painted after the box has painted
// itself (it becomes the box's child and watches its paint events). The box behaves as it did.
class TLineSpelling final : public QObject {
    Q_OBJECT
  public:
    TLineSpelling(QLineEdit* box, TSpellHighlighter::Source dictionary);
    // Asks for the dictionary again (before a text is shown), and underlines afresh.
    void Refresh();
    // The words underlined now, as (start, length) in the box's text.
    const std::vector<std::pair<int, int>>& Misspelt();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Paint();

    QLineEdit* box_;
    TSpellHighlighter::Source source_;
    const spell::Dictionary* dictionary_ = nullptr;
    QString checked_;  // the text `misspelt_` is of
    std::vector<std::pair<int, int>> misspelt_;
};

}  // namespace vm
