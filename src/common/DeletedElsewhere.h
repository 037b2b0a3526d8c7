#pragma once

#include "Messages.h"
#include "RecordWrite.h"

class QWidget;

namespace DeletedElsewhere {

// Saves a changed record through `save`, which takes the RecordWrite::IfDeleted rule. When another
// workstation deleted the record while it was open, the user is asked whether to store it again; "Nein"
// writes nothing and gives 0, so the window drops the changes.
template <typename Save> qint64 save(QWidget* parent, Save&& save) {
    const qint64 number = save(RecordWrite::IfDeleted::Report);
    if (number != 0 || !Messages::instance().ask(parent, RecordWrite::deletedQuestion))
        return number;
    return save(RecordWrite::IfDeleted::WriteAgain);
}

} // namespace DeletedElsewhere
