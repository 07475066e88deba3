/*
 * Ties the NameSpeaker interface to its speech-engine implementation; the caller owns the result.
 */
#include "platform/NameSpeaker.h"

#include "platform/SpeechNameSpeaker.h"

std::unique_ptr<NameSpeaker> NameSpeaker::Create() {
    return std::make_unique<SpeechNameSpeaker>();
}
