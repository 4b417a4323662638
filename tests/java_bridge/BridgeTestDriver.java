import com.quorviks.Tovarin.AndroidNDKHelper;
import java.util.ArrayList;
import java.util.List;

/** A stand-in for the app's Java side: keeps every message and answers two of them. */
public final class BridgeTestDriver {
    private static final List<String> received = new ArrayList<>();
    private static volatile boolean flooding;

    private BridgeTestDriver() {}

    public static void install() {
        AndroidNDKHelper.setListener(BridgeTestDriver::answer);
    }

    public static String[] received() {
        return received.toArray(new String[0]);
    }

    /**
     * Sends {@code count} replies from a thread of its own, as ad SDKs do, each with "#" replaced
     * by its number; returns the thread, started.
     */
    public static Thread replyFromOwnThread(String reply, int count) {
        Thread thread = new Thread(() -> {
            for (int i = 0; i < count; ++i) {
                AndroidNDKHelper.CPPNativeCallHandler(reply.replace("#", Integer.toString(i)));
            }
        }, "ad-sdk-callbacks");
        thread.start();
        return thread;
    }

    /**
     * Starts {@code threads} daemon threads that each send {@code countEach} replies as fast as
     * they can (0: until {@link #stopFlood}), with "@" replaced by the thread's number and "#" by
     * the reply's number on its thread; returns them, started. Daemon threads do not hold the
     * process: they go on replying while it exits.
     */
    public static Thread[] flood(String reply, int threads, int countEach) {
        flooding = true;
        Thread[] started = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            String own = reply.replace("@", Integer.toString(t));
            started[t] = new Thread(() -> {
                for (int i = 0; flooding && (countEach == 0 || i < countEach); ++i) {
                    AndroidNDKHelper.CPPNativeCallHandler(own.replace("#", Integer.toString(i)));
                }
            }, "ad-sdk-flood-" + t);
            started[t].setDaemon(true);
            started[t].start();
        }
        return started;
    }

    public static void stopFlood() {
        flooding = false;
    }

    private static void answer(String message) {
        received.add(message);
        if (message.contains("\"calling_method_name\":\"loadAdMobBanner\"")) {
            AndroidNDKHelper.CPPNativeCallHandler(
                "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"150\"}}");
        } else if (message.contains("\"calling_method_name\":\"requestAdMobInterstitial\"")) {
            // e acute, a character beyond U+FFFF, and a lone surrogate.
            AndroidNDKHelper.CPPNativeCallHandler(
                "{\"calling_method_name\":\"returnFromAD\",\"calling_method_params\":{\"text\":\"\u00e9\uD83D\uDE00\uD800\"}}");
        }
    }
}
