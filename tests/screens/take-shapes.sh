#!/bin/sh
# Takes the record of other screen shapes in docs/screens/shapes/: a few screens (the scripts
# named below) on a phone, a tall phone and a tablet, and in a window the player has pulled
# taller, each named <screen>-<W>x<H>.png (for the window, its size in points).
#   tests/screens/take-shapes.sh [build/dev/app/spellframe]
set -e
cd "$(dirname "$0")/../.."
game=${1:-build/dev/app/spellframe}
out=docs/screens/shapes
scripts="home game zoom episodes complete coins"
window=400x1000
mkdir -p "$out"
for shape in 1080x1920 1080x2400 1536x2048 $window; do
    for name in $scripts; do
        data=$(mktemp -d)
        # Each screenshot of the script goes to the record under this shape's name; the
        # window first waits while it is resized.
        if [ "$shape" = "$window" ]; then echo "wait 3" > "$data/script"; fi
        sed "s#^screenshot docs/screens/\(.*\)\.png#screenshot $out/\1-$shape.png#" \
            "tests/screens/$name.script" >> "$data/script"
        if [ "$shape" = "$window" ]; then
            cat > "$data/run.sh" <<RUN
#!/bin/sh
"$game" --script "$data/script" --window --data "$data" --seed 1 &
sleep 1.5
id=\$(xdotool search --name spellframe | head -n 1)
xdotool windowmove "\$id" 0 0 windowsize "\$id" ${window%x*} ${window#*x}
wait
RUN
            set -- sh "$data/run.sh"
        else
            set -- "$game" --script "$data/script" --window --data "$data" --seed 1 --screen "$shape"
        fi
        echo "== $name $shape"
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@" 2>&1 \
            | grep -v -e '^ALSA' -e 'Audio could not open' -e ' info ' || true
        rm -rf "$data"
    done
done
