import QtQuick
import QtMultimedia

// The team's video, looping and muted: the player has no audio output at
// all, so it never opens a sound device. It shows only once it plays; an
// empty source plays nothing.
Item {
    id: video

    property url source
    readonly property alias player: player

    // The video plays, or it could not be loaded.
    signal ready()
    signal failed(string error)

    MediaPlayer {
        id: player
        objectName: "teamVideoPlayer"
        source: video.source
        loops: MediaPlayer.Infinite
        videoOutput: output

        function startOrStop() {
            if (source.toString().length > 0)
                play();
            else
                stop();
        }
        onSourceChanged: startOrStop()
        Component.onCompleted: startOrStop()
        onPlaybackStateChanged: {
            if (playbackState === MediaPlayer.PlayingState && hasVideo)
                video.ready();
        }
        onHasVideoChanged: {
            if (playbackState === MediaPlayer.PlayingState && hasVideo)
                video.ready();
        }
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.InvalidMedia && error === MediaPlayer.NoError)
                video.failed("formato de video no soportado");
        }
        onErrorOccurred: (error, errorString) => video.failed(errorString.length > 0 ? errorString : "error " + error)
    }

    VideoOutput {
        id: output
        objectName: "teamVideoOutput"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }
}
