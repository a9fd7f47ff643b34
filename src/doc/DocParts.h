#pragma once

class ConnectionPopUp;
class CurtainUI;
class DocSounds;
class FooterUI;
class LoaderUI;
class MediaErrorNotice;
class PanUI;
class PanelUI;
class PhotoLoader;
class StreamVideoUI;
class SubtitlesUI;
class TutorialUI;
class VideoSyntheUI;
class WaveFormsContainerUI;

// The documentary screen's layers and sounds as the screen built them, for the rooms of
// the screen to reach at each call. The layers are null before the screen is registered
// and after it is disposed; the sounds are there from its load on. The screen owns them
// all.
struct DocParts {
    StreamVideoUI* video = nullptr;
    VideoSyntheUI* videoSynthes = nullptr;
    PhotoLoader* halo = nullptr;
    WaveFormsContainerUI* waveForms = nullptr;
    CurtainUI* curtain = nullptr;
    SubtitlesUI* subtitles = nullptr;
    LoaderUI* loading = nullptr;
    PanUI* panView = nullptr;
    TutorialUI* tutorial = nullptr;
    PanelUI* help = nullptr;
    PanelUI* about = nullptr;
    FooterUI* footer = nullptr;
    MediaErrorNotice* mediaError = nullptr;
    ConnectionPopUp* connection = nullptr;
    DocSounds* sounds = nullptr;
};
