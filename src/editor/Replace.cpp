// Replace across the game's texts: the preview, the question and the one step of the history.
#include "editor/Replace.h"

#include <algorithm>
#include <map>

#include "platform/GameCharset.h"

namespace vm {

namespace {

// The refused texts a question names before it sums up the rest.
constexpr size_t NamedRefusals = 10;

}  // namespace

size_t ReplaceCommand::Run(const find::Query& query, const std::string& replacement) {
    // The boxes and the step's name show game bytes; a character the game lacks shows as "?"
    // there (the plan refuses every text for it).
    const std::string& typed = query.pattern;
    uint32_t bad = 0;
    const std::string shown = Utf8ToGame(replacement, bad).value_or(std::string("?"));
    find::Query texts = query;
    texts.scope.words = texts.scope.entries = false;
    find::ReplacePlan plan = find::PlanReplace(ctx_.db, texts, replacement);
    if (!plan.error.empty()) {
        ctx_.box.Show(plan.error, "Replace", MsgIcon::Warning, MsgButtons::Ok);
        return 0;
    }
    if (plan.changes.empty()) {
        ctx_.box.Show("No text of the game holds \"" + typed + "\".", "Replace",
                      MsgIcon::Information, MsgButtons::Ok);
        return 0;
    }
    state_.pattern = typed;
    state_.replacement = shown;
    state_.changes = std::move(plan.changes);
    if (preview_->Execute(state_) != DialogResult::Ok) return 0;

    std::vector<const find::TextChange*> apply, refused;
    for (const find::TextChange& c : state_.changes) {
        if (!c.include) continue;
        (c.refused.empty() ? apply : refused).push_back(&c);
    }
    if (!refused.empty()) {
        std::string text = std::to_string(refused.size()) +
                           (refused.size() == 1 ? " text cannot" : " texts cannot") +
                           " take the replacement and will stay as they are:\n";
        for (size_t i = 0; i < refused.size() && i < NamedRefusals; ++i)
            text += find::ChangeName(*refused[i]) + " " + refused[i]->refused + "\n";
        if (refused.size() > NamedRefusals)
            text += "and " + std::to_string(refused.size() - NamedRefusals) + " more\n";
        if (apply.empty()) {
            ctx_.box.Show(text + "\nNothing was replaced.", "Replace", MsgIcon::Warning,
                          MsgButtons::Ok);
            return 0;
        }
        text += "\nReplace in the other " + std::to_string(apply.size()) +
                (apply.size() == 1 ? " text?" : " texts?");
        if (ctx_.box.Show(text, "Replace", MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return 0;
    }
    if (apply.empty()) return 0;
    Apply(apply, "Replace \"" + typed + "\" with \"" + shown + "\"");
    return apply.size();
}

void ReplaceCommand::Apply(const std::vector<const find::TextChange*>& changes,
                           const std::string& name) {
    GameEdit edit(ctx_.db);
    std::map<uint16_t, GameObject> objects;  // each object changed once, with all its texts
    std::vector<const find::TextChange*> messages;
    for (const find::TextChange* c : changes) {
        switch (c->where) {
            case find::Where::Location:
                edit.SetLocationText(c->position, c->after);
                break;
            case find::Where::ObjectName:
            case find::Where::ObjectPresent:
            case find::Where::ObjectDescription: {
                auto it = objects.find(c->number);
                if (it == objects.end()) {
                    const GameObject* o = ctx_.db.Objects.FindByNumber(c->number);
                    if (!o) break;
                    it = objects.emplace(c->number, *o).first;
                }
                GameObject& o = it->second;
                if (c->where == find::Where::ObjectName) o.ShortName = c->after;
                if (c->where == find::Where::ObjectPresent) o.PresentString = c->after;
                if (c->where == find::Where::ObjectDescription) {
                    o.Description = c->after;
                    o.DescriptionLength = static_cast<uint16_t>(o.Description.size());
                }
                break;
            }
            case find::Where::Message:
                messages.push_back(c);
                break;
            case find::Where::IntMessage:
                edit.ChangeIntMessage(c->number, c->after);
                break;
            default:
                break;
        }
    }
    for (auto& [number, object] : objects) {
        edit.DeleteObject(number);
        edit.AddObject(object);
    }
    // A message is taken out and put back as Modify Message does; from the last position
    // first, so that the positions still to come stay where they were planned.
    std::sort(messages.begin(), messages.end(),
              [](const find::TextChange* a, const find::TextChange* b) {
                  return a->position > b->position;
              });
    for (const find::TextChange* c : messages) {
        edit.RemoveMessageAt(c->position);
        edit.AppendMessage(MGameMessage{c->number, c->after});
    }
    if (!messages.empty()) edit.SortMessages();
    ctx_.history.Record(name, std::move(edit));
}

}  // namespace vm
