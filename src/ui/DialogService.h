// The editor's own questions to the user: the morale, command, description
// and choice dialogs. The window opens them through this interface so that
// tests can answer in the user's place.
#pragma once

#include "builder/BuildAnswer.h"

#include <QRect>

#include <optional>
#include <string>

class QWidget;

namespace kestrel {
class OrgTemplate;
struct SuborganizationEntry;
} // namespace kestrel

namespace kestrel::ui {

class Platform;

class DialogService {
public:
    virtual ~DialogService() = default;

    // The morale dialog opened with the current morale beside the item (its
    // row on the screen; none: the owner's work area): the chosen morale
    // after OK, nothing after Cancel.
    virtual std::optional<int> askMorale(QWidget* owner, int morale, const QRect& item) = 0;
    // The command dialog opened with the current rating (0 to 5) beside the
    // item: the chosen rating after OK, nothing after Cancel.
    virtual std::optional<int> askCommandRating(QWidget* owner, int rating, const QRect& item) = 0;
    // The description dialog for a unit of the named organization (none for
    // a top item): the typed text whatever way it was closed, unless the user
    // stopped the Add or left the rest of it to the draws.
    virtual DescriptionAnswer askDescription(QWidget* owner, const std::string& subject,
                                             const std::string& organization) = 0;
    // The choice dialog for an entry of the organization being built (named
    // as built so far): the selected line (none when no line is selected)
    // whatever way it was closed, unless the user stopped the Add or left the
    // rest to the draws.
    virtual ChoiceAnswer askChoice(QWidget* owner, const std::string& organization,
                                   const SuborganizationEntry& entry) = 0;
};

// The dialogs on the screen; their Help buttons ask the platform for the
// topics "Description Dialog" and "Choice Dialog".
class QtDialogService : public DialogService {
public:
    static constexpr const char* kDescriptionTopic = "Description Dialog";
    static constexpr const char* kChoiceTopic = "Choice Dialog";

    explicit QtDialogService(Platform& platform) : platform_(platform) {}

    std::optional<int> askMorale(QWidget* owner, int morale, const QRect& item) override;
    std::optional<int> askCommandRating(QWidget* owner, int rating, const QRect& item) override;
    DescriptionAnswer askDescription(QWidget* owner, const std::string& subject,
                                     const std::string& organization) override;
    ChoiceAnswer askChoice(QWidget* owner, const std::string& organization, const SuborganizationEntry& entry) override;

private:
    Platform& platform_;
};

} // namespace kestrel::ui
