import QtQml

// The three views of the transcription panels: the untranslated transcript,
// the messages in the user's own spoken language (digital interpreter), and
// the messages in the chosen translation language.
QtObject {
    enum Type {
        Transcription = 0,
        DigitalInterpreter = 1,
        Translation = 2
    }
}
