/*
 * Turns created items into clipboard text and back, and plans pastes as insert changes. copyText
 * writes the item as a complete organization file through OrgFileWriter. readCopy reads such text
 * into a scratch CreatedList and takes its top-level items out. pastePlace chooses where the items
 * go, and the plan functions wrap the result in a PlannedChange or a refusal. Duplicate is a copy
 * followed by a paste after the item.
 */
#include "model/Clipboard.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/CreatedTreeContent.h"
#include "model/OrgFileWriter.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace kestrel {

namespace {

// all_of is true for no items, so an empty vector is always held.
bool holdsAll(const CreatedOrg* parent, const std::vector<std::unique_ptr<CreatedUnit>>& items)
{
    return std::all_of(items.begin(), items.end(), [parent](const auto& item) { return canHold(parent, *item); });
}

} // namespace

std::string copyText(const CreatedUnit& item)
{
    std::ostringstream out;
    // A null buffer gives the empty text as the copy, which readCopy turns into no items.
    std::streambuf* buffer = OrgFileWriter::writableBuffer(out);
    if (buffer == nullptr)
        return {};
    OrgFileWriter writer(*buffer);
    // The header of an organization file; its next serial number and date
    // are not used by a paste.
    const std::string dateLine = std::to_string(kDefaultFilterDate.month) + ' '
                                 + std::to_string(kDefaultFilterDate.year);
    // The && chain stops at the first failed write, so nothing later is written after an error.
    bool written = writer.writeLine("1") && writer.writeNumberLine(0) && writer.writeLine(dateLine);
    if (written) {
        const CreatedOrg* org = orgOf(item);
        // An organization is written with its subtree; any other item is written as a single unit.
        // Both are written at depth 0.
        written = org != nullptr ? writer.writeOrg(*org, 0) : writer.writeUnit(item, 0);
    }
    OrgFileWriter::finishWrite(out, written);
    return out.str();
}

std::string labelsText(const CreatedUnit& item)
{
    std::string text;
    std::vector<std::pair<const CreatedUnit*, std::size_t>> stack{{&item, 0}};
    while (!stack.empty()) {
        const auto [unit, depth] = stack.back();
        stack.pop_back();
        // Four spaces per level, so a grandchild line starts with eight.
        text.append(depth * 4, ' ');
        text += CreatedTreeContent::label(*unit);
        text += '\n';
        if (const CreatedOrg* org = orgOf(*unit)) {
            // The first child on top, to be written next.
            const auto& children = org->children();
            // `i-- > 0` visits the indices from the last down to 0, which leaves the first child
            // on top of the stack.
            for (std::size_t i = children.size(); i-- > 0;)
                stack.emplace_back(children[i].get(), depth + 1);
        }
    }
    return text;
}

std::vector<std::unique_ptr<CreatedUnit>> readCopy(std::string_view text)
{
    CreatedList copy;
    std::istringstream in{std::string(text)};
    std::vector<std::unique_ptr<CreatedUnit>> items;
    // A failed read gives no items, which the plans report as NothingToPaste.
    if (copy.read(in).fail())
        return items;
    // Always taking index 0 keeps the items in file order.
    while (!copy.items().empty())
        items.push_back(copy.takeItem(0));
    return items;
}

TreePlace pastePlace(const CreatedList& document, CreatedUnit* selection,
                     const std::vector<std::unique_ptr<CreatedUnit>>& items)
{
    if (selection == nullptr)
        return TreePlace{nullptr, document.items().size()};
    CreatedOrg* parent = selection->parent();
    if (holdsAll(parent, items))
        return TreePlace{parent, positionOf(document, *selection) + 1};
    if (CreatedOrg* org = selection->asOrg(); org != nullptr && holdsAll(org, items))
        return TreePlace{org, org->children().size()};
    const CreatedUnit* top = selection;
    // Climbs to the top-level ancestor, the one whose parent is null.
    while (top->parent() != nullptr)
        top = top->parent();
    return TreePlace{nullptr, positionOf(document, *top) + 1};
}

PlannedChange planPaste(const CreatedList& document, CreatedUnit* selection, std::string_view text, std::string name)
{
    PlannedChange planned;
    std::vector<std::unique_ptr<CreatedUnit>> items = readCopy(text);
    if (items.empty()) {
        planned.refusal = EditRefusal::NothingToPaste;
        return planned;
    }
    const TreePlace place = pastePlace(document, selection, items);
    // The items are moved into the change, which owns them from here on.
    planned.change = makeInsert(place, std::move(items), std::move(name));
    return planned;
}

PlannedChange planPasteInto(CreatedUnit& organization, std::string_view text)
{
    PlannedChange planned;
    std::vector<std::unique_ptr<CreatedUnit>> items = readCopy(text);
    CreatedOrg* org = organization.asOrg();
    if (items.empty())
        planned.refusal = EditRefusal::NothingToPaste;
    else if (org == nullptr || !holdsAll(org, items))
        planned.refusal = EditRefusal::CannotPasteInto;
    else
        planned.change = makeInsert(TreePlace{org, org->children().size()}, std::move(items), "Paste");
    return planned;
}

PlannedChange planDuplicate(const CreatedList& document, CreatedUnit& item)
{
    // The copy goes through the text format and is read back as new items, and the change is named
    // "Duplicate".
    return planPaste(document, &item, copyText(item), "Duplicate");
}

} // namespace kestrel
