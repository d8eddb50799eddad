#!/usr/bin/env bash
# The shop as a player meets it, under SDL's offscreen driver: with exactly a skin's price in
# coins the player opens the shop, buys Billy Goat (0 coins left), equips it and plays a level
# whose cars wear it; a second run one coin short makes the same presses and changes nothing, so
# its level shows MatchBox cars where the first shows goats. A restart keeps the skin owned and
# worn. The shop is also drawn at 1080 x 1920.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"
player=(--pref LevelIndex=int:2 --seed 3)

story() {  # story NAME COINS SKIN_AFTER STATE_AFTER COINS_AFTER
    cat > "$work/$1.txt" <<SCRIPT
wait 1.5
tap-ui Menu_OnShopButton
wait 1.8
expect shop.activeCategory "Skins"
expect shop.cards.1.skin "TheGoat"
expect shop.cards.1.state "Locked"
expect shop.cards.1.priceText "4.8k"
expect shop.cards.1.opacity 1
screenshot $work/$1-shop.png
tap-ui SkinButton_TheGoat
expect shop.coins $5
wait 0.3
tap-ui SkinButton_TheGoat
expect shop.cards.1.state "$4"
expect shop.equipped "$3"
screenshot $work/$1-equipped.png
tap-ui Menu_OnMenuButton
wait 1
tap-ui Menu_OnPlayButton
wait 6
expect shop.carSkins.0 "$3"
expect shop.carSkins.2 "$3"
screenshot $work/$1-level.png
quit
SCRIPT
    "$build/coaster" "${consent_answered[@]}" --data-dir "$work/$1-data" "${player[@]}" --pref "CurrencyCoins=int:$2" \
        --script "$work/$1.txt"
}
story bought 4800 TheGoat Equipped 0
story refused 4799 MatchBox Locked 4799

# The same presses at the same frames: only the cars (and the coin counter) differ.
changed="$("$probe" diff "$work/bought-level.png" "$work/refused-level.png" 40)"
[ "$changed" -ge 4000 ] || { echo "the cars look the same with the goat skin ($changed pixels)"; exit 1; }
echo "pixels changed by the goat skin: $changed"
same="$("$probe" diff "$work/bought-shop.png" "$work/refused-shop.png" 40)"
[ "$same" -le 2000 ] || { echo "the shop differs before anything was bought ($same pixels)"; exit 1; }

# A restart: the goat is still owned and worn, nothing was charged twice.
cat > "$work/again.txt" <<SCRIPT
wait 1.5
expect shop.equipped "TheGoat"
expect shop.owned ["MatchBox","TheGoat"]
expect shop.coins 0
tap-ui Menu_OnShopButton
wait 1.8
expect shop.cards.0.state "Unlocked"
expect shop.cards.1.state "Equipped"
expect shop.cards.2.state "Locked"
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/bought-data" "${player[@]}" --script "$work/again.txt"

# The shop at 1080 x 1920 (the page sits below the top banner): the cream page, the worn card's
# green frame and the orange prices.
cat > "$work/large.txt" <<SCRIPT
wait 1.5
tap-ui Menu_OnShopButton
wait 1.8
screenshot $work/large-shop.png
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/large-data" "${player[@]}" --size 1080x1920 \
    --script "$work/large.txt"
at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}
[ "$("$probe" size "$work/large-shop.png")" = "1080 1920" ]
at_least "green frame pixels" 15000 "$("$probe" count "$work/large-shop.png" 92 199 89 10 0 0.2 0.5 0.6)"
at_least "orange price pixels" 40000 "$("$probe" count "$work/large-shop.png" 250 148 51 10 0.5 0.2 1 0.8)"
if [ -n "${COASTER_KEEP_SCREENSHOTS:-}" ]; then
    cp "$work"/*.png "$COASTER_KEEP_SCREENSHOTS"/
fi
echo "shop story passed"
