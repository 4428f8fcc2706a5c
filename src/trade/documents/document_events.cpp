/*
 * Keeps the subscribed listeners as plain pointers and passes each event on to them in turn.
 * Nothing is caught here, so a listener that throws ends the round and the error reaches whoever
 * raised the event.
 */
#include "trade/documents/document_events.h"

#include <algorithm>

namespace orv::trade {

void DocumentEvents::Subscribe(DocumentEventListener& listener)
{
    // A second subscription of the same object is ignored, so it is told once per event.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void DocumentEvents::Unsubscribe(DocumentEventListener& listener) { std::erase(listeners_, &listener); }

void DocumentEvents::RaiseSaved(const SavedDocument& document) const
{
    // A copy: a listener may unsubscribe while it is told.
    const auto listeners = listeners_;
    for (DocumentEventListener* listener : listeners)
        listener->DocumentSaved(document);
}

void DocumentEvents::RaiseDeleted(const DeletedDocument& document) const
{
    const auto listeners = listeners_;
    for (DocumentEventListener* listener : listeners)
        listener->DocumentDeleted(document);
}

void DocumentEvents::RaiseSaveCommitted(const SavedDocument& document) const
{
    const auto listeners = listeners_;
    for (DocumentEventListener* listener : listeners)
        listener->SaveCommitted(document);
}

}  // namespace orv::trade
