/*
 * Turns play requests on a scene object into calls on a shared output, with one voice for the main
 * clip and a small pool for one-shots. Voices are opened on first need, kept for reuse and closed
 * by the destructor. A request must pass CanPlay before it touches a voice, while volume changes
 * and stops go only to voices that are still sounding.
 */
#include "platform/AudioSource.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

namespace {
// NaN reads as silence.
float Clamp01(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }
}  // namespace

AudioSource::AudioSource(std::shared_ptr<AudioOutput> output) : output(std::move(output)) {}

// The output is shared and can outlive this source, so voices not closed here would stay taken.
AudioSource::~AudioSource() {
    if (mainVoice) output->CloseVoice(*mainVoice);
    for (const OneShot& shot : oneShots) output->CloseVoice(shot.voice);
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) {
        LogWarning("Audio source " + GetNode().Path() + ": a volume of NaN is ignored");
        return;
    }
    volume = Clamp01(value);
    if (mainVoice && output->IsPlaying(*mainVoice)) output->SetVolume(*mainVoice, volume);
    for (const OneShot& shot : oneShots) {
        // The product is clamped, not the stored scale: a scale of 1.5 gives 1 at volume 1, and
        // 0.75 once the volume drops to 0.5.
        if (output->IsPlaying(shot.voice)) output->SetVolume(shot.voice, Clamp01(volume * shot.scale));
    }
}

bool AudioSource::CanPlay(const AudioClipRef& what, std::string_view call) const {
    if (!what) {
        LogWarning("Audio source " + GetNode().Path() + ": " + std::string(call) + " without a clip plays nothing");
        return false;
    }
    if (!GetNode().ActiveInHierarchy()) {
        LogWarning("Audio source " + GetNode().Path() + " is inactive: " + std::string(call) + " of \"" + what->Name() +
                   "\" plays nothing");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) return;
    if (!mainVoice) mainVoice = output->OpenVoice(GetNode().Name());
    output->Play(*mainVoice, clip, volume, loop);
}

// Picks an idle voice first, then opens a new one, and only with a full pool gives up the one
// started longest ago. The reference is good only until the pool next grows, so the caller fills
// the slot at once.
AudioSource::OneShot& AudioSource::OneShotSlot() {
    for (OneShot& shot : oneShots) {
        if (!output->IsPlaying(shot.voice)) return shot;
    }
    if (oneShots.size() < maxOneShots) {
        return oneShots.emplace_back(OneShot{output->OpenVoice(GetNode().Name()), 1.0f, 0});
    }
    OneShot* oldest = &oneShots.front();
    for (OneShot& shot : oneShots) {
        // Serials count up from 1, so the smallest is the oldest: with 5, 6, 3 and 4 the third
        // slot is taken.
        if (shot.started < oldest->started) oldest = &shot;
    }
    return *oldest;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) return;
    OneShot& shot = OneShotSlot();
    shot.scale = volumeScale;
    shot.started = ++oneShotSerial;
    output->Play(shot.voice, oneShot, Clamp01(volume * volumeScale), false);
}

void AudioSource::StopVoice(AudioOutput::Voice voice) {
    if (output->IsPlaying(voice)) output->Stop(voice);
}

void AudioSource::Stop() {
    if (mainVoice) StopVoice(*mainVoice);
    for (const OneShot& shot : oneShots) StopVoice(shot.voice);
}

bool AudioSource::IsPlaying() const {
    if (mainVoice && output->IsPlaying(*mainVoice)) return true;
    for (const OneShot& shot : oneShots) {
        if (output->IsPlaying(shot.voice)) return true;
    }
    return false;
}

void AudioSource::OnActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) Stop();
}

}  // namespace platform
