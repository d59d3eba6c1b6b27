# The real-media corpus of the end-to-end tests: media files written by third-party tools
# (ffmpeg and ImageMagick here) as people make them, and the manifests of the packages that carry them. The
# colours, tones and lengths below are the ones tests/e2e/real_media_test.cpp looks for.
#   e2e_make_real_media FOLDER TEMPLATE
# Without ffmpeg nothing is made and the real-media tests say so.
e2e_make_real_media() {
  local folder=$1 template=$2
  command -v ffmpeg >/dev/null || { echo "ffmpeg missing: no real-media test packages" >&2; return 0; }
  local ff=(ffmpeg -v error -nostdin -y)
  local media=$folder/real
  mkdir -p "$media"
  # Pictures before and after each video: grey, then blue; stretched over the screen (size code 1).
  "${ff[@]}" -f lavfi -i "color=c=0xC8C8C8:s=64x48" -frames:v 1 "$media/before.png" &&
    "${ff[@]}" -f lavfi -i "color=c=0x0000FF:s=64x48" -frames:v 1 "$media/after.png" &&
    # 3-second videos of one colour with a tone, as common encoders write them: WMV 8 with WMA 2
    # in ASF, and MPEG-1 with MPEG audio layer II in an MPEG program stream.
    "${ff[@]}" -f lavfi -i "color=c=0xFF00FF:s=160x120:r=25:d=3" -f lavfi -i "sine=frequency=440:duration=3" \
      -c:v wmv2 -b:v 500k -c:a wmav2 -shortest "$media/clip.wmv" &&
    "${ff[@]}" -f lavfi -i "color=c=0xFF00FF:s=160x120:r=25:d=3" -f lavfi -i "sine=frequency=440:duration=3" \
      -c:v mpeg1video -b:v 500k -c:a mp2 -f mpeg -shortest "$media/clip.mpg" &&
    # Music: an MP3 melody of 550 Hz and a WAV one of 990 Hz; a looping MP3 of 550 Hz then 990 Hz.
    "${ff[@]}" -f lavfi -i "sine=frequency=550:duration=1.5:sample_rate=22050" -c:a libmp3lame -b:a 64k \
      "$media/melody.mp3" &&
    "${ff[@]}" -f lavfi -i "sine=frequency=990:duration=1.5:sample_rate=22050" -c:a pcm_s16le "$media/melody.wav" &&
    "${ff[@]}" -f lavfi -i "sine=frequency=550:duration=1:sample_rate=22050" \
      -f lavfi -i "sine=frequency=990:duration=1:sample_rate=22050" \
      -filter_complex "[0:a][1:a]concat=n=2:v=0:a=1" -c:a libmp3lame -b:a 64k "$media/twotone.mp3" ||
    { echo "ffmpeg could not make the real-media corpus" >&2; return 0; }
  # Files of random bytes named as a video and as a melody: no device plays them.
  head -c 65536 /dev/urandom >"$media/noise.wmv"
  head -c 65536 /dev/urandom >"$media/noise.mp3"

  local exits='"ExitMouseMove": false, "ExitMouseButton": false, "ExitKeyboard": false, "ExitESC": true'
  real_manifest() {  # name title seconds items-json [extra-json]
    cat >"$folder/$1.json" <<EOF
{
  "Template": "$template",
  "Header": {"Seconds": $3, "Stretch": 2, "EffectSpeed": 10, "Loop": false, $exits},
  "Strings": {"Title": "$2", "Effect": ""},
  "Items": $4${5:+,
  $5}
}
EOF
  }
  local before='{"File": "real/before.png", "Stretch": 1}' after='{"File": "real/after.png", "Stretch": 1}'
  real_manifest realwmv "E2E Real WMV" 2 "[$before, \"real/clip.wmv\", $after]"
  real_manifest realmpg "E2E Real MPEG" 2 "[$before, \"real/clip.mpg\", $after]"
  real_manifest realnoise "E2E Real Noise" 1 "[$before, \"real/noise.wmv\", $after]"
  real_manifest realnoisemp3 "E2E Real Noise MP3" 1 "[$before, $after]" '"Melodies": ["real/noise.mp3"]'
  real_manifest realmp3wav "E2E Real MP3 WAV" 30 "[$before]" '"Melodies": ["real/melody.mp3", "real/melody.wav"]'
  real_manifest realmp3loop "E2E Real MP3 Loop" 30 "[$before]" '"Melodies": ["real/twotone.mp3"]'
  sed -i 's/"Loop": false/"Loop": true/' "$folder/realmp3loop.json"
  # Pictures of other tools: an ImageMagick GIF whose frames restore to the background (a dark
  # block in each third in turn, the rest transparent), and an ImageMagick PNG logo with a soft
  # edged disc on a clear ground, over a blue picture.
  if command -v convert >/dev/null; then
    convert -dispose Background -delay 30 -size 120x40 \
      \( xc:none -fill '#203040' -draw 'rectangle 0,0 39,39' \) \
      \( xc:none -fill '#203040' -draw 'rectangle 40,0 79,39' \) \
      \( xc:none -fill '#203040' -draw 'rectangle 80,0 119,39' \) -loop 0 "$media/trail.gif" &&
      convert -size 80x80 xc:none -fill '#E01010' -draw 'circle 40,40 40,14' -blur 0x3 "$media/logo.png" ||
      echo "ImageMagick could not make the real pictures" >&2
    local back='"GradientStyle": 1, "BackColor": "#3C5A28", "BackColor2": "#3C5A28"'
    cat >"$folder/realgif.json" <<EOF2
{
  "Template": "$template",
  "Header": {"Seconds": 60, "Stretch": 2, "EffectSpeed": 10, $back, $exits},
  "Strings": {"Title": "E2E Real GIF", "Effect": ""},
  "Items": ["real/trail.gif"]
}
EOF2
    cat >"$folder/reallogo.json" <<EOF2
{
  "Template": "$template",
  "Header": {"Seconds": 60, "Stretch": 2, "EffectSpeed": 10, "LogoPosition": 0, "LogoX": 0, "LogoY": 0, $exits},
  "Strings": {"Title": "E2E Real Logo", "Effect": ""},
  "Logo": "real/logo.png",
  "Items": [$after]
}
EOF2
  fi
  # The media soak over the corpus (SSS_SOAK_PACKAGE=realsoak scripts/soak.sh): pictures with
  # every transition between the WMV and MPEG-1 videos, under looping MP3 and WAV music.
  real_manifest realsoak "E2E Real Soak" 1 \
    "[\"real/before.png\", \"real/after.png\", \"real/clip.wmv\", \"real/before.png\", \"real/after.png\", \"real/clip.mpg\"]" \
    '"Melodies": ["real/melody.mp3", "real/melody.wav"]'
  sed -i 's/"Loop": false/"Loop": true/; s/"Effect": ""/"Effect": "all"/' "$folder/realsoak.json"
  # Its parts alone, to tell whose memory grows: the pictures, the pictures with the videos, the
  # pictures under the music.
  local pictures='"real/before.png", "real/after.png"'
  real_manifest realsoakpictures "E2E Real Soak Pictures" 1 "[$pictures]"
  real_manifest realsoakvideo "E2E Real Soak Video" 1 "[$pictures, \"real/clip.wmv\", $pictures, \"real/clip.mpg\"]"
  real_manifest realsoakmusic "E2E Real Soak Music" 1 "[$pictures]" '"Melodies": ["real/melody.mp3", "real/melody.wav"]'
  for part in realsoakpictures realsoakvideo realsoakmusic; do
    sed -i 's/"Loop": false/"Loop": true/; s/"Effect": ""/"Effect": "all"/' "$folder/$part.json"
  done
}

# 24-megapixel camera-like JPEGs as ImageMagick and exiftool write them, for the large-photo show
# (tests/e2e/photos_test.cpp): red baseline, green progressive, blue baseline stored sideways
# (EXIF orientation 6), yellow progressive stored sideways (8); grain makes each about 7 MB, as a
# real photo. Making one takes several seconds, so they are kept in CACHE between runs.
#   e2e_make_large_photos FOLDER TEMPLATE CACHE
e2e_make_large_photos() {
  local folder=$1 template=$2 cache=$3
  for tool in convert exiftool; do
    command -v "$tool" >/dev/null || { echo "$tool missing: no large-photo test package" >&2; return 0; }
  done
  local names=(red green blue yellow) colours=('rgb(200,60,60)' 'rgb(60,200,60)' 'rgb(60,60,200)' 'rgb(200,200,60)')
  local interlace=(None JPEG None JPEG) orientation=(1 1 6 8) i file
  mkdir -p "$cache" "$folder/large"
  for i in 0 1 2 3; do
    file=$cache/photo24-v1-${names[i]}.jpg
    if [[ ! -s $file ]]; then
      convert -size 6000x4000 "xc:${colours[i]}" -seed $((i + 1)) -attenuate 0.3 +noise Gaussian \
        -interlace "${interlace[i]}" -quality 90 "$file.tmp.jpg" &&
        exiftool -q -overwrite_original -n -Orientation="${orientation[i]}" "$file.tmp.jpg" &&
        mv "$file.tmp.jpg" "$file" || { rm -f "$file.tmp.jpg"; echo "the large photos could not be made" >&2; return 0; }
    fi
    cp "$file" "$folder/large/${names[i]}.jpg"
  done
  local exits='"ExitMouseMove": false, "ExitMouseButton": false, "ExitKeyboard": false, "ExitESC": true'
  cat >"$folder/largephotos.json" <<EOF2
{
  "Template": "$template",
  "Header": {"Seconds": 5, "Stretch": 0, "EffectSpeed": 10, "Loop": true, $exits},
  "Strings": {"Title": "E2E Large Photos", "Effect": ""},
  "Items": ["large/red.jpg", "large/green.jpg", "large/blue.jpg", "large/yellow.jpg"]
}
EOF2
}
