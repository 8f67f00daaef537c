// TSpellHighlighter: underlines the misspelt words of a text box as the author types, with the
// dictionary the Check window checks the spelling with (the game's words and the author's word
// list known). Words are split as the spelling check splits them.
#pragma once

#include <QSyntaxHighlighter>
#include <functional>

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

}  // namespace vm
