/*
 * Turns one part's description into the game's files. LevelBuilder reads and checks the
 * description and any walkthrough beside it, then wipes the part's folder and gallery. It paints
 * the pictures, makes the sounds and speeches and writes the level records, and packs the
 * collected members into the part's packages last. Every step except the record files appends to
 * packages_, which run() writes out only at the end. The order matters: pictures() fills the first
 * frames and player strips the screen previews read, speeches() fills lengths_ for records(), and
 * records() adds SPEECHES.DAT members before packing.
 */
#include "tools/samplebuilder/level_build.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <thread>

#include "art/paint/paint_kit.h"
#include "level/formats/object_source.h"
#include "level/formats/record_list_file.h"
#include "level/formats/screen_source.h"
#include "level/formats/script_source.h"
#include "level/formats/speech_list.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/font.h"
#include "platform/gfx/png.h"
#include "platform/gfx/raster.h"
#include "platform/package/package_writer.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "tools/samplebuilder/level_art.h"
#include "tools/samplebuilder/level_check.h"
#include "tools/samplebuilder/sounds.h"
#include "tools/samplebuilder/speech.h"
#include "tools/samplebuilder/synth.h"
#include "tools/samplebuilder/walkthrough.h"

namespace qf::sample {

namespace {

namespace fs = std::filesystem;

// The strip player's subtitle: Arial 12 bold in a label 763 pixels wide.
const FontDesc kSubtitleFont{"Arial", 12, true};
// Used by stripSource to wrap each subtitle and measure its height.
constexpr int kSubtitleWidth = 763;

// Masks are stored as 8-bit BMPs, pictures as 24-bit.
std::vector<std::uint8_t> maskBytes(const Surface& mask) { return encodeBmp(mask, 8); }

// A picture as it looks on the screen: drawn with its mask onto a grey
// ground, so that its outline shows.
Surface onGround(const Figure& f) {
    // The ground colour shows through wherever the mask leaves the picture out, so a masked
    // frame's outline is visible in the gallery.
    Surface out(f.picture.width(), f.picture.height(), rgb(96, 96, 104));
    maskedBlit(out, 0, 0, f.mask, f.picture, f.picture.bounds());
    return out;
}

// A one-shot builder: the constructor reads the description, run() does all the work once, and the
// maps below carry results from one step to the next.
class LevelBuilder {
public:
    // The initialisers rely on the declaration order below: level_ and dir_ both use folderName_,
    // so folderName_ must stay declared before them. shared_ is only referenced, so the
    // SharedMediaResult must outlive the builder. The game folder doubles as the scratch folder
    // that the sound and speech makers are given.
    LevelBuilder(const std::string& partFolder, const std::string& game, const SharedMediaResult& shared,
                 std::string gallery)
        : source_(partFolder),
          folderName_(ansiUpperCase(fs::path(partFolder).filename().string())),
          level_(readLevel(partFolder, folderName_)),
          dir_(game + "/" + folderName_),
          scratch_(game),
          shared_(shared),
          gallery_(std::move(gallery)) {}

    // Nothing is deleted or written until every problem has been found. A single error then lists
    // them all, one per indented line.
    LevelBuildResult run() {
        std::vector<std::string> problems = checkLevelAgainst(level_, shared_);
        if (const std::string walk = source_ + "/walkthrough.txt"; fs::exists(walk)) {
            for (std::string& p : checkWalkthrough(readWalkthrough(walk), level_)) problems.push_back(std::move(p));
        }
        if (!problems.empty()) {
            std::string all = "the description of " + folderName_ + " has " + std::to_string(problems.size()) +
                              " problem(s):";
            for (const std::string& p : problems) all += "\n  " + p;
            raiseError(kErrInvalidCall, all, "qfsamplebuilder");
        }
        // Label-to-id map for idOf. It is filled only after the checks have passed; a repeated
        // label keeps the last id.
        for (const LevelObject& o : level_.objects) ids_[o.label] = o.id;
        // The folder is removed first, so that no file from an earlier build survives.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!gallery_.empty()) {
            fs::remove_all(gallery_);
            fs::create_directories(gallery_);
        }
        pictures();
        sounds();
        speeches();
        records();
        // packages_ is a std::map, so the packages are written in the order of their LevelPackage
        // values. The five seeded packages are written even when they are empty.
        for (const auto& [package, members] : packages_) {
            const std::string base = dir_ + "/" + packageName(package);
            writePackage(base + ".GRP", base + ".DAT", members);
        }
        return result_;
    }

private:
    // ------------------------------------------------------------ pictures

    void look(const std::string& name, const Surface& picture) {
        // Gallery output is optional; with no gallery set this does nothing.
        if (!gallery_.empty()) savePng(picture, gallery_ + "/" + name + ".png");
    }

    // operator[] creates the list for a package not seeded in packages_.
    std::vector<PackageMember>& membersOf(LevelPackage p) { return packages_[p]; }

    // Order inside: loading pictures, the ten player strips, object frames and the contact sheet,
    // then screens, then strip pages. The screens must come after the objects and strips, because
    // screenWithObjects reads firstFrames_ and strips_.
    void pictures() {
        for (const LevelPicture& p : level_.pictures) {
            const Surface picture = paintLoadingPicture(p.source);
            membersOf(LevelPackage::Graphics).push_back({p.name, encodeBmp(picture, 24)});
            look(p.name, picture);
        }
        // The strips are kept in strips_ so that screen previews can draw the standing player from
        // strip 2.
        for (int k = 0; k < 10; ++k) {
            strips_[k] = paintPlayerStrip(level_.player, k);
            const std::string name = "PLAYANI" + std::to_string(k);
            membersOf(LevelPackage::Graphics).push_back({name + ".BMP", encodeBmp(strips_[k].picture, 24)});
            membersOf(LevelPackage::Graphics).push_back({name + ".MSK", maskBytes(strips_[k].mask)});
            look(name, onGround(strips_[k]));
        }
        for (const LevelObject& o : level_.objects) {
            // Hotspots have no pictures.
            if (o.hotspot) continue;
            const std::vector<std::string> files = o.pictures.files();
            for (int i = 0; i < static_cast<int>(files.size()); ++i) {
                const Figure f = paintObjectFrame(o, i);
                // Frame 0 is the one drawn on the screen previews.
                if (i == 0) firstFrames_[o.label] = f;
                membersOf(LevelPackage::Graphics).push_back({files[i], encodeBmp(f.picture, 24)});
                // Only masked objects get a .MSK member beside each frame.
                if (o.pictures.masked) membersOf(LevelPackage::Graphics).push_back({maskName(files[i]), maskBytes(f.mask)});
                look(files[i], o.pictures.masked ? onGround(f) : f.picture);
                sheet_.push_back({files[i], o.pictures.masked ? onGround(f) : f.picture});
            }
        }
        // The sheet is only painted when there is a gallery to look at it.
        if (!gallery_.empty()) look("objects", contactSheet(sheet_));
        for (const LevelScreen& s : level_.screens) {
            ScenePictures scene = paintScene(level_, s);
            membersOf(LevelPackage::Graphics).push_back({s.background, encodeBmp(scene.background, 24)});
            // The walk-behind mask is packed only for masked screens.
            if (s.masked) membersOf(LevelPackage::Graphics).push_back({s.maskName(), maskBytes(scene.mask)});
            if (!gallery_.empty()) {
                look(s.background, scene.background);
                if (s.masked) look(s.maskName(), scene.mask);
                const Surface shown = screenWithObjects(s, scene);
                look(s.file, shown);
                look(s.file + "-slots", withSlots(s, shown));
            }
        }
        for (const LevelStrip& strip : level_.strips) {
            for (const StripPageDescription& page : strip.pages) {
                const Surface picture = paintStripPage(page);
                // The strip decides which package its pages go to.
                membersOf(strip.package()).push_back({page.picture, encodeBmp(picture, 24)});
                look(page.picture, picture);
            }
        }
    }

    // Every object frame on one picture, in rows, each with its name.
    static Surface contactSheet(const std::vector<std::pair<std::string, Surface>>& items) {
        // Layout is greedy: items go left to right and wrap to a new row when the next one would
        // pass the right margin. Example: widths 500, 500, 300 give x = 8, then 516 (ends at 1016,
        // within 1192), then the third item wraps because 1024 + 300 > 1192.
        const FontDesc font{"Arial", 7.5, true};
        constexpr int kWidth = 1200;
        constexpr int kGap = 8;
        constexpr int kLabel = 14;
        // Place the items first, then paint them.
        std::vector<std::pair<int, int>> at;
        int x = kGap;
        int y = kGap;
        int rowHeight = 0;
        for (const auto& [name, picture] : items) {
            const int w = std::max(picture.width(), art::textWidth(font, name));
            // The x > kGap test keeps an item wider than the sheet from wrapping forever: it takes
            // a row of its own.
            if (x + w > kWidth - kGap && x > kGap) {
                x = kGap;
                // The next row starts below the tallest picture of this one, plus its label line
                // and a gap.
                y += rowHeight + kLabel + kGap;
                rowHeight = 0;
            }
            at.emplace_back(x, y);
            x += w + kGap;
            // Pictures taller than 300 are cropped to 300 when drawn, so a row is never taller
            // than that.
            rowHeight = std::max(rowHeight, std::min(picture.height(), 300));
        }
        // With no items the sheet is 8 + 0 + 14 + 8 = 30 pixels high.
        Surface sheet(kWidth, y + rowHeight + kLabel + kGap, rgb(40, 40, 46));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Surface& p = items[i].second;
            blit(sheet, at[i].first, at[i].second, p, {0, 0, p.width(), std::min(p.height(), 300)});
            art::drawText(sheet, font, at[i].first, at[i].second + std::min(p.height(), 300) + 1, items[i].first,
                          rgb(230, 230, 230));
        }
        return sheet;
    }

    // Replaces the last three characters: "LAMP.BMP" becomes "LAMP.MSK".
    static std::string maskName(const std::string& frame) { return frame.substr(0, frame.size() - 3) + "MSK"; }

    // The screen as it first shows: the visible objects drawn at their
    // slots, stretched to them, with their masks, and the player at the
    // first marker, behind whatever the walk-behind mask puts in front.
    Surface screenWithObjects(const LevelScreen& s, const ScenePictures& scene) const {
        Surface shown = scene.background;
        int playerX = -1;
        for (const ScreenSlot& slot : s.slots) {
            const LevelObject* o = level_.object(slot.object);
            const Rect r = level_.slotRect(slot);
            // The player stands at the first marker slot, even one that is hidden, because the
            // test runs before the skip below. The player is centred on the slot and clamped to
            // 20..570. Example: a slot at x 600, 40 wide gives 600 + 20 - 55 = 565.
            if (o->raiseAction == raise::kMarker && playerX < 0) {
                playerX = std::clamp(r.x + r.w / 2 - kPlayerCellWidth / 2, 20, 680 - kPlayerCellWidth);
            }
            if (o->hotspot || !o->visible) continue;
            const Figure& f = firstFrames_.at(o->label);
            if (o->pictures.masked) {
                // Sprite drawing: AND with the mask blacks out the figure's area (mask 0 there),
                // then OR adds the picture, which is black outside the figure.
                stretchBlit(shown, r, f.mask, f.mask.bounds(), rop::kSrcAnd);
                stretchBlit(shown, r, f.picture, f.picture.bounds(), rop::kSrcPaint);
            } else {
                stretchBlit(shown, r, f.picture, f.picture.bounds());
            }
        }
        // Close-ups, and screens without a marker, show no player.
        if (s.view || playerX < 0) return shown;
        const Figure& stand = strips_[2];
        // The player's feet rest at y 456, so the cell's top is 456 - 265 = 191.
        const int top = 456 - kPlayerCellHeight;
        for (int y = 0; y < kPlayerCellHeight; ++y) {
            for (int x = 0; x < kPlayerCellWidth; ++x) {
                const int sx = kPlayerCellWidth + x;  // cell 1 of the stand strip
                const bool figure = stand.mask.pixel(sx, y) == 0;
                // A walk-behind mask pixel of 0 marks scenery in front of the player, so the
                // player is drawn only where the mask is not 0, or everywhere when the screen has
                // no mask.
                const bool inFront = scene.mask.empty() || scene.mask.pixel(playerX + x, top + y) != 0;
                if (figure && inFront) shown.setPixel(playerX + x, top + y, stand.picture.pixel(sx, y));
            }
        }
        return shown;
    }

    // The slots drawn over the screen, with their labels: yellow for
    // objects, cyan for hotspots, grey for what is hidden, red for the
    // walk barrier.
    Surface withSlots(const LevelScreen& s, Surface shown) const {
        // The screen is darkened to 60% so the coloured outlines stand out. shown is a copy, so
        // the caller's picture is untouched.
        for (Pixel* p = shown.data(); p != shown.data() + shown.width() * shown.height(); ++p) *p = art::shade(*p, 0.6);
        const FontDesc font{"Arial", 7.5, true};
        for (const ScreenSlot& slot : s.slots) {
            const LevelObject* o = level_.object(slot.object);
            const Rect r = level_.slotRect(slot);
            // The tests run in order: a full-height slot (600) is the walk barrier whatever its
            // object, and a hidden hotspot is grey rather than cyan.
            const Pixel colour = r.h == 600       ? rgb(255, 80, 80)
                                 : !o->visible    ? rgb(150, 150, 150)
                                 : o->hotspot     ? rgb(80, 220, 255)
                                                  : rgb(255, 220, 60);
            drawRect(shown, r, Pen{colour});
            art::drawText(shown, font, r.x + 2, r.y + 1, slot.object, colour);
        }
        return shown;
    }

    // ------------------------------------------------------------ sounds

    void sounds() {
        for (const LevelSound& s : level_.sounds) {
            membersOf(s.package).push_back({s.name, encodeWav(makeSound(s.source, scratch_))});
        }
    }

    void speeches() {
        // espeak-ng runs as a child per line; a few at a time.
        const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
        std::vector<Speech> spoken(level_.speeches.size());
        std::vector<std::future<void>> running;
        for (std::size_t w = 0; w < workers; ++w) {
            running.push_back(std::async(std::launch::async, [&, w] {
                // Worker w takes every workers-th speech starting at w. With 3 workers and 7
                // speeches: worker 0 takes 0, 3, 6, worker 1 takes 1, 4, and worker 2 takes 2, 5.
                // Each index has exactly one writer, and spoken is sized beforehand, so the
                // threads never touch the same element.
                for (std::size_t i = w; i < level_.speeches.size(); i += workers) {
                    const LevelSpeech& s = level_.speeches[i];
                    spoken[i] = speakDutch(s.text, scratch_, s.voice);
                }
            }));
        }
        // get() rethrows a worker's exception. Futures from std::async also wait in their
        // destructors, so no worker outlives spoken.
        for (std::future<void>& f : running) f.get();
        // The results are packed on this thread in description order, so the packages do not
        // depend on which worker finished first.
        for (std::size_t i = 0; i < spoken.size(); ++i) {
            const LevelSpeech& s = level_.speeches[i];
            result_.voiced = result_.voiced && spoken[i].voiced;
            // Keyed upper-cased, as speechList looks them up.
            lengths_[ansiUpperCase(s.name)] = lengthMs(spoken[i].signal);
            membersOf(s.package).push_back({s.name, encodeWav(spoken[i].signal)});
        }
    }

    // ------------------------------------------------------------ records

    std::int32_t idOf(const std::string& label) const { return label.empty() ? -1 : ids_.at(label); }

    ObjectSource objectSource(const LevelObject& o) const {
        ObjectSource r;
        r.ObjectName = o.name;
        r.ObjectID = o.id;
        r.IsRect = o.hotspot ? 1 : 0;
        // Hotspots are stored as rectangles with no image files.
        const std::vector<std::string> files = o.hotspot ? std::vector<std::string>{} : o.pictures.files();
        r.Images = static_cast<std::uint8_t>(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) r.ImageFile[i] = files[i];
        r.ImageDelay = static_cast<std::uint8_t>(o.imageDelay);
        r.Visible = o.visible ? 1 : 0;
        r.RaiseAction = static_cast<std::uint8_t>(o.raiseAction);
        r.RaiseDatas = static_cast<std::uint8_t>(o.needs.size());
        for (std::size_t i = 0; i < o.needs.size(); ++i) r.RaiseData[i] = static_cast<std::int16_t>(idOf(o.needs[i]));
        r.RaiseDelay = static_cast<std::uint8_t>(o.raiseDelay);
        // The record stores the opposite of take.
        r.NoAddToInventory = o.take ? 0 : 1;
        r.ActivateObject = idOf(o.link);
        r.UseRaiseInfo = o.linkRaises ? 1 : 0;
        r.ActivateTimedObject = idOf(o.timed);
        r.ActivateTime = static_cast<std::uint8_t>(o.timedAfter);
        r.Action = static_cast<std::uint8_t>(o.action);
        // When the action names an object, its data is that object's id written as decimal text;
        // otherwise the description's text is kept as it is.
        r.ActionData = actionNamesObject(o.action) ? std::to_string(idOf(o.actionData)) : o.actionData;
        r.Effect = static_cast<std::uint8_t>(o.effect);
        r.EffectData = o.effectData;
        r.Enabled = o.enabled ? 1 : 0;
        r.LoseAtUse = o.loseAtUse ? 1 : 0;
        r.WalkTo = static_cast<std::uint8_t>(o.walkTo);
        r.MousePointer = static_cast<std::uint8_t>(o.pointer);
        r.InvAtInv = o.uncounted ? 1 : 0;
        r.NoLogPrint = o.noLog ? 1 : 0;
        r.WalkInFront = o.walkInFront ? 1 : 0;
        r.ViewObjectFile = o.viewFile;
        r.ViewObjectText = o.viewText;
        return r;
    }

    template <class Source>
    void fillSlots(Source& r, const LevelScreen& s) const {
        r.Background = s.background;
        r.Objects = static_cast<std::uint8_t>(s.slots.size());
        for (std::size_t i = 0; i < s.slots.size(); ++i) {
            const Rect rect = level_.slotRect(s.slots[i]);
            r.ObjectID[i] = idOf(s.slots[i].object);
            r.ObjectX[i] = rect.x;
            r.ObjectY[i] = rect.y;
            r.ObjectWidth[i] = rect.w;
            r.ObjectHeight[i] = rect.h;
        }
    }

    ScriptLineSource scriptSource(const ScriptItemDescription& item) const {
        ScriptLineSource r;
        r.ListChoice = item.choice;
        r.ChoiceID = item.choiceId;
        r.ObjectReqs = static_cast<std::uint8_t>(item.needed.size());
        for (std::size_t i = 0; i < item.needed.size(); ++i) r.ObjectReq[i] = idOf(item.needed[i]);
        r.ObjectNots = static_cast<std::uint8_t>(item.excluded.size());
        for (std::size_t i = 0; i < item.excluded.size(); ++i) r.ObjectNot[i] = idOf(item.excluded[i]);
        // pairLines splits the lines into the partner's and the player's texts, one pair per index
        // k.
        const LinePairs pairs = pairLines(item.lines);
        for (std::size_t k = 0; k < pairs.partner.size(); ++k) {
            r.ObjText[k] = pairs.partner[k];
            r.UserText[k] = pairs.player[k];
        }
        r.ActivateObject = idOf(item.link);
        r.RaiseInfo = item.linkRaises ? 1 : 0;
        r.ActivateTimedObject = idOf(item.timed);
        r.Action = static_cast<std::uint8_t>(item.action);
        // An empty target gives 0 here rather than idOf's -1.
        r.ActionData = static_cast<std::uint8_t>(item.target.empty() ? 0 : idOf(item.target));
        r.ShowItems = static_cast<std::uint8_t>(item.shows.size());
        for (std::size_t i = 0; i < item.shows.size(); ++i) r.ShowItem[i] = item.shows[i];
        r.LastItem = item.last ? 1 : 0;
        return r;
    }

    static StripFrameSource stripSource(const StripPageDescription& page) {
        StripFrameSource r;
        r.StripPicture = page.picture;
        r.Texts = static_cast<std::int32_t>(page.texts.size());
        const auto font = Font::get(kSubtitleFont);
        for (std::size_t i = 0; i < page.texts.size(); ++i) {
            const StripText& t = page.texts[i];
            r.TalkText[i] = t.text;
            // The subtitle's label is as high as its wrapped lines.
            r.TalkTop[i] = std::max(20, measureWrappedText(*font, t.text, kSubtitleWidth).height + 2);
            r.TalkVoice[i] = t.voice;
            r.TalkMusic[i] = t.music;
        }
        return r;
    }

    // Requires speeches() to have run, since lengths_.at() throws for a speech it does not hold.
    // The shared remarks are appended only when withRemarks is set.
    std::vector<std::uint8_t> speechList(LevelPackage package, bool withRemarks) const {
        std::vector<SpeechSource> list;
        for (const LevelSpeech& s : level_.speeches) {
            if (s.package == package) list.push_back({s.name, lengths_.at(ansiUpperCase(s.name))});
        }
        if (withRemarks) {
            for (const SpokenLine& r : shared_.remarks) list.push_back({r.name, r.lengthMs});
        }
        return encodeListFile(std::span<const SpeechSource>(list), kSpeechRecordLength);
    }

    void writeFile(const std::string& name, const Bytes& bytes) { writeRecordFile(dir_ + "/" + name, bytes); }

    // The record files go straight into the part's folder rather than into a package.
    void records() {
        std::vector<ObjectSource> objects;
        for (const LevelObject& o : level_.objects) objects.push_back(objectSource(o));
        // Objects are written in description order.
        writeFile("OBJECTS.DAT", encodeListFile(std::span<const ObjectSource>(objects), kObjectsRecordLength));
        for (const LevelScreen& s : level_.screens) {
            // Close-ups use the view record, which has no step sounds.
            if (s.view) {
                ViewScreenSource r;
                fillSlots(r, s);
                writeFile(s.file, encodeSingleRecordFile(r, kViewScreenRecordLength));
            } else {
                ScreenSource r;
                fillSlots(r, s);
                r.StepSound1 = s.stepSound1;
                r.StepSound2 = s.stepSound2;
                writeFile(s.file, encodeSingleRecordFile(r, kScreenRecordLength));
            }
        }
        for (const LevelScript& script : level_.scripts) {
            std::vector<ScriptLineSource> items;
            for (const ScriptItemDescription& item : script.items) items.push_back(scriptSource(item));
            writeFile(script.file, encodeListFile(std::span<const ScriptLineSource>(items), kScriptRecordLength));
        }
        for (const LevelStrip& strip : level_.strips) {
            std::vector<StripFrameSource> pages;
            for (const StripPageDescription& page : strip.pages) pages.push_back(stripSource(page));
            writeFile(strip.file, encodeListFile(std::span<const StripFrameSource>(pages), kStripRecordLength));
        }
        // Only the folder's list includes the shared remarks. The intro and end-strip lists are
        // packed inside their own packages, which must happen before run() writes them.
        writeFile("SPEECHES.DAT", speechList(LevelPackage::Sounds, true));
        membersOf(LevelPackage::Intro).push_back({"SPEECHES.DAT", speechList(LevelPackage::Intro, false)});
        membersOf(LevelPackage::EndStrip).push_back({"SPEECHES.DAT", speechList(LevelPackage::EndStrip, false)});
    }

    std::string source_;
    std::string folderName_;
    LevelDescription level_;
    std::string dir_;
    std::string scratch_;
    const SharedMediaResult& shared_;
    std::string gallery_;
    // Object label to object id.
    std::map<std::string, std::int32_t> ids_;
    // Upper-cased speech name to its length in milliseconds.
    std::map<std::string, int> lengths_;
    // Object label to its frame 0, for the screen previews.
    std::map<std::string, Figure> firstFrames_;
    // Name and gallery picture of each object frame, for the contact sheet.
    std::vector<std::pair<std::string, Surface>> sheet_;
    // Indexed by strip number k; index 2 is the standing strip facing right.
    Figure strips_[10];
    // The members of the part's packages, in packing order.
    std::map<LevelPackage, std::vector<PackageMember>> packages_{
        {LevelPackage::Graphics, {}}, {LevelPackage::Sounds, {}}, {LevelPackage::Music, {}},
        {LevelPackage::Intro, {}},    {LevelPackage::EndStrip, {}}};
    // voiced stays true only while every speech was voiced.
    LevelBuildResult result_;
};

}  // namespace

std::vector<std::string> checkLevelAgainst(const LevelDescription& level, const SharedMediaResult& shared) {
    SharedSoundNames names;
    // The shared names are upper-cased before checkLevel compares against them.
    for (const std::string& n : shared.soundNames) names.sounds.insert(ansiUpperCase(n));
    for (const std::string& n : shared.musicNames) names.music.insert(ansiUpperCase(n));
    return checkLevel(level, names);
}

LevelBuildResult buildLevel(const std::string& partFolder, const std::string& gameFolder,
                            const SharedMediaResult& shared, const std::string& gallery) {
    // The builder is a temporary, so its borrowed reference to shared lasts exactly as long as
    // this call.
    return LevelBuilder(partFolder, gameFolder, shared, gallery).run();
}

}  // namespace qf::sample
